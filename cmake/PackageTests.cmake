# Tests of what a host gets: the symbols of libparvel.so, and a host built against the installed package.

find_program(PARVEL_NM nm REQUIRED)
add_test(NAME package.Exports
    COMMAND ${CMAKE_COMMAND} -DNM=${PARVEL_NM} -DLIBRARY=$<TARGET_FILE:parvel> -P ${PROJECT_SOURCE_DIR}/cmake/CheckExports.cmake)

string(TOUPPER "${CMAKE_BUILD_TYPE}" parvel_build_type)
set(parvel_host_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${parvel_build_type}}")
if(PARVEL_SANITIZERS)
    string(APPEND parvel_host_flags " -fsanitize=${PARVEL_SANITIZERS}")
endif()
add_test(NAME package.InstalledHost
    COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR} -DSOURCE=${PROJECT_SOURCE_DIR}
            -DCXX=${CMAKE_CXX_COMPILER} "-DCXX_FLAGS=${parvel_host_flags}" -DLAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckInstalledHost.cmake)
