# Installation of the libraries, headers and the CMake package.
include(CMakePackageConfigHelpers)

install(TARGETS molstruct EXPORT molstructTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(TARGET molstruct-ui)
  install(TARGETS molstruct-ui EXPORT molstructTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/molstruct/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/molstruct
  FILES_MATCHING PATTERN "*.h")
install(EXPORT molstructTargets NAMESPACE molstruct:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/molstruct)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/molstructConfig.cmake.in
  ${PROJECT_BINARY_DIR}/molstructConfig.cmake INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/molstruct)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/molstructConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/molstructConfig.cmake ${PROJECT_BINARY_DIR}/molstructConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/molstruct)
