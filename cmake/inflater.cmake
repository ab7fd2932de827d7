# gzip input is inflated with ISA-L (libisal-dev), which is several times faster than zlib;
# zlib (zlib1g-dev) stands in where ISA-L is missing or MOLSTRUCT_USE_ISAL is off.
#
# molstruct_use_inflater(TARGET BACKEND_VARIABLE SOURCES file...): links TARGET with the inflater,
# compiles the given sources with MOLSTRUCT_HAVE_ISAL=1 when it is ISA-L, and sets
# BACKEND_VARIABLE to "ISA-L" or "zlib". zlib is found either way: the tests inflate with both.
function(molstruct_use_inflater target backend_variable)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  find_package(ZLIB REQUIRED)
  find_package(PkgConfig)
  if(MOLSTRUCT_USE_ISAL AND PkgConfig_FOUND)
    pkg_check_modules(ISAL IMPORTED_TARGET libisal)
  endif()
  if(ISAL_FOUND)
    target_link_libraries(${target} PRIVATE PkgConfig::ISAL)
    set_property(SOURCE ${ARG_SOURCES} APPEND PROPERTY COMPILE_DEFINITIONS MOLSTRUCT_HAVE_ISAL=1)
    set(${backend_variable} "ISA-L" PARENT_SCOPE)
  else()
    target_link_libraries(${target} PRIVATE ZLIB::ZLIB)
    set(${backend_variable} "zlib" PARENT_SCOPE)
  endif()
endfunction()
