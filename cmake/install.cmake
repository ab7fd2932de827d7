# Installation: the libraries, their headers, the CMake package (find_package(molstruct) gives
# molstruct::molstruct and, when built, molstruct::ui), pkg-config files and the help manual.
# The programs install themselves from apps/.
include(CMakePackageConfigHelpers)

set(MOLSTRUCT_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/molstruct)
set(MOLSTRUCT_HELP_DIR ${CMAKE_INSTALL_DATADIR}/doc/molstruct)

# Installed libraries find each other next to themselves, and installed programs find them in
# the library folder beside their own, wherever the prefix is moved.
set_target_properties(molstruct PROPERTIES INSTALL_RPATH "$ORIGIN")
set(MOLSTRUCT_PROGRAM_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
foreach(program IN ITEMS molstruct-cli molstruct-studio)
  if(TARGET ${program})
    set_target_properties(${program} PROPERTIES INSTALL_RPATH "${MOLSTRUCT_PROGRAM_RPATH}")
  endif()
endforeach()
# The tool's picture module lies in a folder under the library folder.
if(TARGET molstruct-cli-qt)
  set_target_properties(molstruct-cli-qt PROPERTIES INSTALL_RPATH "$ORIGIN/..")
endif()

# The headers need C++20; consumers of the package get it with the target.
set_property(TARGET molstruct APPEND PROPERTY INTERFACE_COMPILE_FEATURES cxx_std_20)

install(TARGETS molstruct EXPORT molstructTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

set(MOLSTRUCT_HAVE_UI OFF)
if(TARGET molstruct-ui)
  set(MOLSTRUCT_HAVE_UI ON)
  set_target_properties(molstruct-ui PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS molstruct-ui EXPORT molstructTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
endif()

# Headers keep the layout of the source tree, so that #include "molstruct/..." works unchanged.
# Installed are the umbrella headers and what they include, and nothing else: the library's
# internal headers (ring search, caches, loaders, readers) stay in the source tree. The Qt layer
# and the dialogs are only installed with the library that holds them.
function(molstruct_public_headers out)
  set(pending ${ARGN})
  set(found "")
  while(pending)
    list(POP_FRONT pending header)
    if(header IN_LIST found)
      continue()
    endif()
    list(APPEND found ${header})
    file(STRINGS ${PROJECT_SOURCE_DIR}/${header} includes REGEX "^#include \"molstruct/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"(molstruct/[^\"]+)\".*" "\\1" included "${line}")
      list(APPEND pending ${included})
    endforeach()
  endwhile()
  list(TRANSFORM found PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE paths)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${paths})
  set(${out} ${found} PARENT_SCOPE)
endfunction()

set(umbrella_headers molstruct/molstruct.h)
if(MOLSTRUCT_HAVE_UI)
  list(APPEND umbrella_headers molstruct/ui.h)
endif()
molstruct_public_headers(public_headers ${umbrella_headers})
foreach(header IN LISTS public_headers)
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${folder})
endforeach()

# The HTML user manual that the dialogs' help opens, with the files it refers to.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/molstruct/resources/ DESTINATION ${MOLSTRUCT_HELP_DIR}
  FILES_MATCHING PATTERN "*.html" PATTERN "*.htm" PATTERN "*.css"
  PATTERN "*.png" PATTERN "*.svg" PATTERN "*.jpg")

# CMake package.
install(EXPORT molstructTargets NAMESPACE molstruct:: DESTINATION ${MOLSTRUCT_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/molstructConfig.cmake.in
  ${PROJECT_BINARY_DIR}/molstructConfig.cmake INSTALL_DESTINATION ${MOLSTRUCT_CMAKE_DIR}
  PATH_VARS CMAKE_INSTALL_INCLUDEDIR MOLSTRUCT_HELP_DIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/molstructConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/molstructConfig.cmake
  ${PROJECT_BINARY_DIR}/molstructConfigVersion.cmake DESTINATION ${MOLSTRUCT_CMAKE_DIR})

# pkg-config: molstruct for the core, molstruct-ui for the dialogs (which requires the core and
# Qt 6 Widgets). The paths are relative to the .pc file, so a moved prefix still works.
set(pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH MOLSTRUCT_PC_PREFIX_FROM_PC "/${pkgconfig_dir}" "/")
string(REGEX REPLACE "/$" "" MOLSTRUCT_PC_PREFIX_FROM_PC "${MOLSTRUCT_PC_PREFIX_FROM_PC}")
set(MOLSTRUCT_PC_PREFIX "\${pcfiledir}/${MOLSTRUCT_PC_PREFIX_FROM_PC}")
foreach(pc_dir IN ITEMS LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${pc_dir}}")
    set(MOLSTRUCT_PC_${pc_dir} "${CMAKE_INSTALL_${pc_dir}}")
  else()
    set(MOLSTRUCT_PC_${pc_dir} "\${prefix}/${CMAKE_INSTALL_${pc_dir}}")
  endif()
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/cmake/molstruct.pc.in ${PROJECT_BINARY_DIR}/molstruct.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/molstruct.pc DESTINATION ${pkgconfig_dir})
if(MOLSTRUCT_HAVE_UI)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/molstruct-ui.pc.in ${PROJECT_BINARY_DIR}/molstruct-ui.pc
    @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/molstruct-ui.pc DESTINATION ${pkgconfig_dir})
endif()
