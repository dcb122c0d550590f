# What `cmake --install` lays out under the prefix: the shared libraries, orvo, every header a host includes
# (the library's own and the platform's it names), and the CMake package that finds them: find_package(Parvel).

include(CMakePackageConfigHelpers)

# Headers go into one folder of their own, so that the platform's short folder names (Tov, olm, foundation...)
# never meet another package's in the prefix's include folder.
set(PARVEL_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/Parvel)
set(PARVEL_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Parvel)

# The installed libraries find each other beside themselves, and orvo finds them from its own folder, wherever the
# prefix is moved to.
file(RELATIVE_PATH parvel_bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})

# Installs a shared library with the headers of its include folders, as Parvel::<export name>.
function(parvel_install_library inTarget)
    set_target_properties(${inTarget} PROPERTIES INSTALL_RPATH "$ORIGIN" VERSION ${PROJECT_VERSION}
                                                 SOVERSION ${PROJECT_VERSION_MAJOR})
    install(TARGETS ${inTarget} EXPORT ParvelTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${PARVEL_INSTALL_INCLUDEDIR})
    foreach(folder IN LISTS ARGN)
        install(DIRECTORY ${folder}/ DESTINATION ${PARVEL_INSTALL_INCLUDEDIR} FILES_MATCHING PATTERN "*.h")
    endforeach()
endfunction()

# Installs a program that runs from the prefix.
function(parvel_install_program inTarget)
    set_target_properties(${inTarget} PROPERTIES INSTALL_RPATH "$ORIGIN/${parvel_bin_to_lib}")
    install(TARGETS ${inTarget} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# The package files; call once, after every library was installed.
function(parvel_install_package)
    # A host that links the formats gets the file that keeps them loaded, whatever its linker drops.
    install(FILES ${PROJECT_SOURCE_DIR}/cmake/LoadFormats.cpp DESTINATION ${PARVEL_INSTALL_CMAKEDIR})
    target_sources(platform_ffmpeg INTERFACE $<INSTALL_INTERFACE:${PARVEL_INSTALL_CMAKEDIR}/LoadFormats.cpp>)
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
    install(EXPORT ParvelTargets NAMESPACE Parvel:: DESTINATION ${PARVEL_INSTALL_CMAKEDIR})
    configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/ParvelConfig.cmake.in
        ${PROJECT_BINARY_DIR}/ParvelConfig.cmake INSTALL_DESTINATION ${PARVEL_INSTALL_CMAKEDIR})
    write_basic_package_version_file(${PROJECT_BINARY_DIR}/ParvelConfigVersion.cmake
        COMPATIBILITY SameMajorVersion)
    install(FILES ${PROJECT_BINARY_DIR}/ParvelConfig.cmake ${PROJECT_BINARY_DIR}/ParvelConfigVersion.cmake
        DESTINATION ${PARVEL_INSTALL_CMAKEDIR})
endfunction()

# libparvel.so shows a host its public surface and nothing else.
target_link_options(parvel PRIVATE LINKER:--version-script=${PROJECT_SOURCE_DIR}/cmake/libparvel.map)
set_property(TARGET parvel APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/libparvel.map)
