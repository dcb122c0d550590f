# What a host developer meets: installs the build into a prefix inside it and, against that prefix alone, with
# find_package(Parvel), builds
#   - every installed header on its own, and every C++ and CMake block of the README and the hosting guide (a block
#     that shows a function of an example host must be that function as it is),
#   - the minimal host, run on a clip made with the ffmpeg program,
#   - the panel host, run in a window that closes itself.
# Hosts ask for no language level of their own (the package gives it), and they link as Debian's toolchain does,
# dropping every library that a program calls nothing of.
#   cmake -DBUILD=<build folder> -DSOURCE=<source folder> -DCXX=<compiler> -DCXX_FLAGS=<flags> -P CheckInstalledHost.cmake

cmake_minimum_required(VERSION 3.25)

set(work ${BUILD}/installed-host)
set(prefix ${work}/prefix)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/config)

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(failed)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "${command}\n${output}")
    endif()
    set(output "${output}" PARENT_SCOPE)
endfunction()

# Configures and builds the project in inSource as a host of its own.
function(build_host inSource inBinary)
    run(${CMAKE_COMMAND} -S ${inSource} -B ${inBinary} -G Ninja -DCMAKE_PREFIX_PATH=${prefix}
        -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
        "-DCMAKE_EXE_LINKER_FLAGS=${CXX_FLAGS} -Wl,--as-needed" -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
    run(${CMAKE_COMMAND} --build ${inBinary} --parallel 3)
endfunction()

# Writes each fenced block of one language in a document to a file of its own, inPrefix_1.inExtension and on;
# outFiles lists them.
function(write_blocks outFiles inDocument inLanguage inPrefix inExtension)
    file(READ ${inDocument} text)
    set(files "")
    set(opening "```${inLanguage}\n")
    string(LENGTH "${opening}" openingLength)
    set(index 0)
    while(TRUE)
        string(FIND "${text}" "${opening}" start)
        if(start EQUAL -1)
            break()
        endif()
        math(EXPR start "${start} + ${openingLength}")
        string(SUBSTRING "${text}" ${start} -1 text)
        string(FIND "${text}" "\n```" end)
        if(end EQUAL -1)
            message(FATAL_ERROR "${inDocument}: a ${inLanguage} block does not end")
        endif()
        math(EXPR end "${end} + 1")
        string(SUBSTRING "${text}" 0 ${end} block)
        string(SUBSTRING "${text}" ${end} -1 text)
        math(EXPR index "${index} + 1")
        file(WRITE ${inPrefix}_${index}.${inExtension} "${block}")
        list(APPEND files ${inPrefix}_${index}.${inExtension})
    endwhile()
    set(${outFiles} ${files} PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})

# The documents' code: each C++ block is a translation unit of its own; the CMake blocks set up the target "host"
# that compiles them.
set(snippets ${work}/snippets)
set(cppFiles "")
set(cmakeFiles "")
foreach(document README.md docs/hosting.md)
    string(MAKE_C_IDENTIFIER ${document} name)
    write_blocks(cpp ${SOURCE}/${document} cpp ${snippets}/${name} cpp)
    write_blocks(cmake ${SOURCE}/${document} cmake ${snippets}/${name} cmake)
    if(NOT cpp OR NOT cmake)
        message(FATAL_ERROR "${document} shows no C++ or no CMake block")
    endif()
    list(APPEND cppFiles ${cpp})
    list(APPEND cmakeFiles ${cmake})
    if(document STREQUAL "README.md")
        set(readmeFiles ${cpp})
    endif()
endforeach()
set(snippetCMake "")
foreach(file IN LISTS cmakeFiles)
    string(APPEND snippetCMake "include(${file})\n")
endforeach()
set(headerFiles "")
file(GLOB_RECURSE headers RELATIVE ${prefix}/include/Parvel ${prefix}/include/Parvel/*.h)
foreach(header IN LISTS headers)
    string(MAKE_C_IDENTIFIER ${header} name)
    file(WRITE ${snippets}/headers/${name}.cpp "#include \"${header}\"\n")
    list(APPEND headerFiles ${snippets}/headers/${name}.cpp)
endforeach()
list(JOIN cppFiles " " cppSources)
list(JOIN headerFiles " " headerSources)
file(WRITE ${snippets}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(Snippets LANGUAGES CXX)
add_library(host OBJECT ${cppSources})
${snippetCMake}add_library(headers OBJECT ${headerSources})
target_link_libraries(headers PRIVATE Parvel::parvel)
")
build_host(${snippets} ${work}/snippets-build)

# A block that shows a function of an example host is that function word for word (the includes are among the
# example's); the README's blocks are the minimal host's.
file(GLOB examples ${SOURCE}/examples/*/main.cpp)
foreach(file IN LISTS cppFiles)
    file(READ ${file} block)
    string(REGEX REPLACE "#include [^\n]*\n" "" block "${block}")
    string(STRIP "${block}" block)
    string(REGEX MATCH "\n[A-Za-z][^\n]*\\(" signature "\n${block}")
    list(FIND readmeFiles ${file} fromReadme)
    set(holder "")
    foreach(example IN LISTS examples)
        file(READ ${example} code)
        set(shows -1)
        if(signature)
            string(FIND "${code}" "${signature}" shows)
        endif()
        if(NOT shows EQUAL -1 OR (NOT fromReadme EQUAL -1 AND example MATCHES "/minimal-host/"))
            set(holder ${example})
            string(FIND "${code}" "${block}" at)
        endif()
    endforeach()
    if(holder AND at EQUAL -1)
        message(FATAL_ERROR "${holder} does not hold this block of the documents as it is:\n${block}")
    endif()
endforeach()

build_host(${SOURCE}/examples/minimal-host ${work}/minimal-host)
build_host(${SOURCE}/examples/panel-host ${work}/panel-host)
run(ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=duration=2:size=320x240:rate=25
    -f lavfi -i sine=frequency=440:duration=2 -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest ${work}/clip.mp4)
# Under the sanitizers the hosts pass over the same foreign leaks and races as the test programs, whose main
# lists them.
file(WRITE ${work}/leaks.supp "leak:libfontconfig.so\nleak:libx264.so\n")
set(environment XDG_CONFIG_HOME=${work}/config LSAN_OPTIONS=suppressions=${work}/leaks.supp
    TSAN_OPTIONS=ignore_noninstrumented_modules=1 QT_QPA_PLATFORM=offscreen)
run(${CMAKE_COMMAND} -E env ${environment} ${work}/minimal-host/minimal-host ${work}/clip.mp4 ${work}/out.mp4)
run(${CMAKE_COMMAND} -E env ${environment} ${work}/panel-host/panel-host 1)
if(NOT output MATCHES "preset: [^\n]+\n")
    message(FATAL_ERROR "the panel host ended without a preset:\n${output}")
endif()
