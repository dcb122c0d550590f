#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace BenchSupport {

/// Adds one line to the summary table that scripts/bench prints after all benchmarks: what was measured, what it
/// is measured against, the figure and its aim. The line goes to the file named by PARVEL_BENCH_SUMMARY; without
/// that variable nothing is written.
inline void AddSummaryRow(const std::string& inWhat, const std::string& inAgainst, double inFigure,
                          const std::string& inAim, const char* inUnit = "")
{
    const char* path = std::getenv("PARVEL_BENCH_SUMMARY");
    if (!path || !*path) return;
    if (std::FILE* file = std::fopen(path, "a")) {
        std::fprintf(file, "%s\t%s\t%.3f%s\t%s\n", inWhat.c_str(), inAgainst.c_str(), inFigure, inUnit, inAim.c_str());
        std::fclose(file);
    }
}

} // namespace BenchSupport
