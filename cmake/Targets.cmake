# Every folder is one target that holds the sources below it, and sees only the headers of the targets it names.

function(parvel_glob_sources outSources inFolder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${inFolder}/*.cpp)
    if(NOT sources)
        file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
        set(sources ${PROJECT_BINARY_DIR}/empty.cpp)
    endif()
    set(${outSources} ${sources} PARENT_SCOPE)
endfunction()

# A shared library of the platform: headers in FOLDER/include, sources in FOLDER/src.
function(parvel_platform_library inFolder)
    cmake_parse_arguments(arg "" "" "PUBLIC;PRIVATE" ${ARGN})
    set(target platform_${inFolder})
    parvel_glob_sources(sources ${inFolder}/src)
    add_library(${target} SHARED ${sources})
    set_target_properties(${target} PROPERTIES OUTPUT_NAME parvel_${inFolder} EXPORT_NAME ${inFolder})
    target_include_directories(${target}
        PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/${inFolder}/include>
        PRIVATE ${inFolder}/src)
    target_link_libraries(${target} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    target_compile_options(${target} PRIVATE ${PARVEL_SOURCE_FILE_NAMES})
    # The headers are C++20, and a host that includes them needs it too.
    target_compile_features(${target} PUBLIC cxx_std_20)
endfunction()

# A static library whose headers lie beside its sources; further arguments are the targets it may use.
function(parvel_folder inTarget inFolder)
    parvel_glob_sources(sources ${inFolder})
    add_library(${inTarget} STATIC ${sources})
    set_target_properties(${inTarget} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_include_directories(${inTarget} PUBLIC ${inFolder})
    target_link_libraries(${inTarget} PUBLIC ${ARGN})
endfunction()
