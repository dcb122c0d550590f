# Installs the build into a prefix inside it, builds the minimal host against that prefix with find_package(Parvel)
# and runs it on a clip made with the ffmpeg program. Also checks that the README shows the host as it is.
#   cmake -DBUILD=<build folder> -DSOURCE=<source folder> -DCXX=<compiler> -DCXX_FLAGS=<flags> -P CheckInstalledHost.cmake

set(work ${BUILD}/installed-host)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/config)

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(failed)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "${command}\n${output}")
    endif()
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${work}/prefix)
run(${CMAKE_COMMAND} -S ${SOURCE}/examples/minimal-host -B ${work}/host -G Ninja -DCMAKE_PREFIX_PATH=${work}/prefix
    -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${CXX_FLAGS}"
    -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
run(${CMAKE_COMMAND} --build ${work}/host)
run(ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=duration=2:size=320x240:rate=25
    -f lavfi -i sine=frequency=440:duration=2 -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest ${work}/clip.mp4)
# Under the sanitizers the host passes over the same foreign leaks and races as the test programs, whose main
# lists them.
file(WRITE ${work}/leaks.supp "leak:libfontconfig.so\nleak:libx264.so\n")
run(${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${work}/config LSAN_OPTIONS=suppressions=${work}/leaks.supp
    TSAN_OPTIONS=ignore_noninstrumented_modules=1 ${work}/host/minimal-host ${work}/clip.mp4 ${work}/out.mp4)

# The README's example is the middle of the host's main, from the library's start to the dialog it would run.
file(READ ${SOURCE}/examples/minimal-host/main.cpp host)
file(READ ${SOURCE}/README.md readme)
string(FIND "${host}" "    OrvoUI::Initialize();" from)
string(FIND "${host}" "RunModal(" to)
if(from EQUAL -1 OR to EQUAL -1)
    message(FATAL_ERROR "examples/minimal-host/main.cpp lost the part that the README shows")
endif()
string(SUBSTRING "${host}" ${to} -1 rest)
string(FIND "${rest}" "\n" line)
math(EXPR length "${to} + ${line} - ${from}")
string(SUBSTRING "${host}" ${from} ${length} shown)
string(FIND "${readme}" "${shown}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "README.md does not show examples/minimal-host/main.cpp as it is:\n${shown}")
endif()
