# The IUPAC InChI library (Debian: libinchi-dev): inchi_api.h and libinchi.
# Defines Inchi_FOUND and the imported target Inchi::Inchi, whose headers are SYSTEM includes.
# The library calls the C maths library without linking it, so the target brings libm along.
find_path(Inchi_INCLUDE_DIR NAMES inchi_api.h PATH_SUFFIXES inchi)
find_library(Inchi_LIBRARY NAMES inchi)
find_library(Inchi_MATH_LIBRARY NAMES m)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Inchi REQUIRED_VARS Inchi_LIBRARY Inchi_INCLUDE_DIR)
mark_as_advanced(Inchi_INCLUDE_DIR Inchi_LIBRARY Inchi_MATH_LIBRARY)

if(Inchi_FOUND AND NOT TARGET Inchi::Inchi)
  add_library(Inchi::Inchi UNKNOWN IMPORTED)
  set_target_properties(Inchi::Inchi PROPERTIES
    IMPORTED_LOCATION "${Inchi_LIBRARY}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${Inchi_INCLUDE_DIR}")
  if(Inchi_MATH_LIBRARY)
    set_property(TARGET Inchi::Inchi APPEND PROPERTY INTERFACE_LINK_LIBRARIES "${Inchi_MATH_LIBRARY}")
  endif()
endif()
