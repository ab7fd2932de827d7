# Driver of the install test; run with cmake -P and the variables set by CMakeLists.txt.
cmake_minimum_required(VERSION 3.22)

function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${out}\n${err}")
  endif()
  set(step_output "${out}" PARENT_SCOPE)
endfunction()

function(expect_installed relative)
  if(NOT EXISTS ${INSTALL_PREFIX}/${relative})
    message(FATAL_ERROR "not installed: ${relative}")
  endif()
endfunction()

file(REMOVE_RECURSE ${INSTALL_PREFIX} ${HOST_BUILD_DIR} ${HOST_BUILD_DIR}-all-headers.cpp
  ${HOST_BUILD_DIR}-inchi-request)

# 1. Install exactly what the build produced.
run_step("cmake --install" ${CMAKE_COMMAND} --install ${MOLSTRUCT_BUILD_DIR} --prefix ${INSTALL_PREFIX})

expect_installed(${LIBDIR}/libmolstruct.so)
expect_installed(${INCLUDEDIR}/molstruct/molstruct.h)
expect_installed(${INCLUDEDIR}/molstruct/model/molecule.h)
expect_installed(${LIBDIR}/cmake/molstruct/molstructConfig.cmake)
expect_installed(${LIBDIR}/cmake/molstruct/molstructConfigVersion.cmake)
expect_installed(${LIBDIR}/cmake/molstruct/molstructTargets.cmake)
expect_installed(${LIBDIR}/pkgconfig/molstruct.pc)
expect_installed(${BINDIR}/molstruct)
expect_installed(${LIBDIR}/molstruct/molstruct-inchi)
if(EXPECT_UI)
  expect_installed(${LIBDIR}/libmolstruct-ui.so)
  expect_installed(${LIBDIR}/pkgconfig/molstruct-ui.pc)
  file(GLOB manual ${INSTALL_PREFIX}/${DATADIR}/doc/molstruct/*.htm*)
  if(NOT manual)
    message(FATAL_ERROR "no help manual under ${DATADIR}/doc/molstruct")
  endif()
endif()
if(EXPECT_STUDIO)
  expect_installed(${BINDIR}/molstruct-studio)
  expect_installed(${DATADIR}/applications/molstruct-studio.desktop)
  expect_installed(${DATADIR}/molstruct/methods.json)
endif()

# 1b. Only the public headers: each installed header is reached from the installed umbrella
# headers, and none of the library's internal headers is there.
set(include_root ${INSTALL_PREFIX}/${INCLUDEDIR})
file(GLOB_RECURSE installed_headers RELATIVE ${include_root} ${include_root}/molstruct/*.h)
set(pending molstruct/molstruct.h)
if(EXPECT_UI)
  list(APPEND pending molstruct/ui.h)
endif()
set(reached "")
while(pending)
  list(POP_FRONT pending header)
  if(header IN_LIST reached)
    continue()
  endif()
  if(NOT EXISTS ${include_root}/${header})
    message(FATAL_ERROR "an installed header includes ${header}, which is not installed")
  endif()
  list(APPEND reached ${header})
  file(STRINGS ${include_root}/${header} includes REGEX "^#include \"molstruct/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"(molstruct/[^\"]+)\".*" "\\1" included "${line}")
    list(APPEND pending ${included})
  endforeach()
endwhile()
foreach(header IN LISTS installed_headers)
  if(NOT header IN_LIST reached)
    message(FATAL_ERROR "installed but not part of the public headers: ${header}")
  endif()
endforeach()
foreach(internal IN ITEMS chemistry/ring_search.h chemistry/cycle_count.h chemistry/ring_collector.h
    chemistry/hash_index.h model/element_cache.h model/bz2_library.h
    model/column_field.h model/molfile_reader.h model/molfile_lines.h model/v2000_reader.h
    model/v3000_reader.h chemistry/atom_fields.h chemistry/bond_graph.h chemistry/ring_basis.h
    chemistry/pi_electrons.h chemistry/element_masses.h groups/group_graph.h groups/group_type_text.h)
  if(EXISTS ${include_root}/molstruct/${internal})
    message(FATAL_ERROR "internal header installed: molstruct/${internal}")
  endif()
endforeach()
# A host source that includes every installed header, built with the host below.
set(all_headers_source ${HOST_BUILD_DIR}-all-headers.cpp)
set(text "// Every installed header, in one translation unit.\n")
foreach(header IN LISTS installed_headers)
  string(APPEND text "#include \"${header}\"\n")
endforeach()
string(APPEND text "int main() { return 0; }\n")
file(WRITE ${all_headers_source} "${text}")

# 2. The installed tool runs from the prefix.
run_step("installed molstruct --version" ${INSTALL_PREFIX}/${BINDIR}/molstruct --version)

# The installed InChI worker answers a request on its standard input: methane read from its InChI.
set(inchi_request "read\nInChI=1S/CH4/h1H4")
string(LENGTH "${inchi_request}" inchi_request_length)
file(WRITE ${HOST_BUILD_DIR}-inchi-request "${inchi_request_length}\n${inchi_request}")
execute_process(COMMAND ${INSTALL_PREFIX}/${LIBDIR}/molstruct/molstruct-inchi
  INPUT_FILE ${HOST_BUILD_DIR}-inchi-request OUTPUT_VARIABLE inchi_answer RESULT_VARIABLE inchi_status)
if(NOT inchi_status EQUAL 0 OR NOT inchi_answer MATCHES "^[0-9]+\nA\tC\t0\t0\t0\t4\n$")
  message(FATAL_ERROR "the installed InChI worker answered (${inchi_status}):\n${inchi_answer}")
endif()

# 3. pkg-config describes the installed core.
find_program(PKG_CONFIG pkg-config)
if(PKG_CONFIG)
  set(ENV{PKG_CONFIG_PATH} ${INSTALL_PREFIX}/${LIBDIR}/pkgconfig)
  run_step("pkg-config molstruct" ${PKG_CONFIG} --libs --cflags molstruct)
  string(REGEX MATCH "-I([^ \n]+)" include_flag "${step_output}")
  if(NOT step_output MATCHES "-lmolstruct" OR NOT EXISTS "${CMAKE_MATCH_1}/molstruct/molstruct.h")
    message(FATAL_ERROR "unexpected pkg-config output: ${step_output}")
  endif()
  if(EXPECT_UI)
    run_step("pkg-config molstruct-ui" ${PKG_CONFIG} --libs molstruct-ui)
    if(NOT step_output MATCHES "-lmolstruct-ui")
      message(FATAL_ERROR "unexpected pkg-config output: ${step_output}")
    endif()
  endif()
endif()

# 4. A host program configured against the installed package only.
run_step("configure host" ${CMAKE_COMMAND} -S ${HOST_SOURCE_DIR} -B ${HOST_BUILD_DIR}
  -G ${HOST_GENERATOR} -DCMAKE_PREFIX_PATH=${INSTALL_PREFIX}
  -DCMAKE_CXX_COMPILER=${HOST_CXX_COMPILER} -DCMAKE_BUILD_TYPE=${HOST_BUILD_TYPE}
  "-DCMAKE_CXX_FLAGS=${HOST_CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${HOST_CXX_FLAGS}"
  -DEXPECTED_PREFIX=${INSTALL_PREFIX} -DHOST_WITH_UI=${EXPECT_UI}
  -DALL_HEADERS_SOURCE=${all_headers_source})
run_step("build host" ${CMAKE_COMMAND} --build ${HOST_BUILD_DIR} -j 4)
run_step("run host" ${HOST_BUILD_DIR}/molstruct-host)
message(STATUS "host: ${step_output}")

# 5. The host reads a gzipped SD file through the installed reading API: every record, the one
# that is no molfile too, with the names, formulas and weights the command line gives.
set(gzipped ${HOST_BUILD_DIR}/several.sdf.gz)
file(ARCHIVE_CREATE OUTPUT ${gzipped} PATHS ${SD_FIXTURE} FORMAT raw COMPRESSION GZip)
run_step("run SD reading host" ${HOST_BUILD_DIR}/molstruct-read-sd ${gzipped})
set(expected "1\tethanol\tC2H6O\t46.0690\n2\tbroken record\tinvalid\n"
  "3\tspiropentane\tC5H8\t68.1190\n4\t1352598\tC19H17N3O5\t367.3610\n")
string(CONCAT expected ${expected})
if(NOT step_output STREQUAL expected)
  message(FATAL_ERROR "the SD reading host printed:\n${step_output}\nexpected:\n${expected}")
endif()
message(STATUS "SD reading host: ${step_output}")
