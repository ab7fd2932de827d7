# coordgenlibs (Debian's libcoordgen-dev): 2D coordinates for molecules.
# Defines Coordgen::Coordgen, whose headers are included as system headers so that their
# warnings do not fail a build with warnings as errors.
find_path(Coordgen_INCLUDE_DIR NAMES sketcherMinimizer.h PATH_SUFFIXES coordgen)
find_library(Coordgen_LIBRARY NAMES coordgen)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Coordgen REQUIRED_VARS Coordgen_LIBRARY Coordgen_INCLUDE_DIR)

if(Coordgen_FOUND AND NOT TARGET Coordgen::Coordgen)
  add_library(Coordgen::Coordgen UNKNOWN IMPORTED)
  set_target_properties(Coordgen::Coordgen PROPERTIES
    IMPORTED_LOCATION "${Coordgen_LIBRARY}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${Coordgen_INCLUDE_DIR}"
    INTERFACE_INCLUDE_DIRECTORIES "${Coordgen_INCLUDE_DIR}")
endif()
mark_as_advanced(Coordgen_INCLUDE_DIR Coordgen_LIBRARY)
