set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

# Tables leave trailing members to their defaults on purpose. GCC 12 reports overlap inside
# std::string concatenation where there is none (GCC bug 105329).
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-restrict)

# What the shipped code reports of its own files (contract reports) names them relative to the source root, whether
# the compiler saw them absolute or, through ccache, relative to the build folder.
set(PARVEL_SOURCE_FILE_NAMES -fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)
file(RELATIVE_PATH parvel_source_from_build ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
string(REGEX REPLACE "/$" "" parvel_source_from_build "${parvel_source_from_build}")
if(parvel_source_from_build)
    list(APPEND PARVEL_SOURCE_FILE_NAMES -fmacro-prefix-map=${parvel_source_from_build}/=)
endif()

find_program(PARVEL_CCACHE ccache)
if(PARVEL_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${PARVEL_CCACHE})
endif()

find_program(PARVEL_MOLD mold)
if(PARVEL_MOLD)
    add_link_options(-fuse-ld=mold)
endif()

if(PARVEL_SANITIZERS)
    add_compile_options(-fsanitize=${PARVEL_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${PARVEL_SANITIZERS})
endif()
