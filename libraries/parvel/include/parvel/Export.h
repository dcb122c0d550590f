#pragma once

/// Marks what libparvel.so exports; everything else in it is hidden.
#define PARVEL_API __attribute__((visibility("default")))
