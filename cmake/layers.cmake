# SPDX-License-Identifier: MIT
# The program's layers, and the check that keeps each to the layers below it.
#
#   morrowlin_layer(<target> FOLDERS <folder>... MAY_INCLUDE <folder>...)
#
# Every .h and .cpp file in src/<folder>, and in every folder below it that
# is not a layer of its own, belongs to <target>'s layer; each of their
# includes written as "folder/name.h" must name one of the MAY_INCLUDE
# folders exactly (so "capture" does not let "capture/overlay" in). The check
# runs whenever one of the files changes, before <target> is built, and an
# include that runs upwards (or sideways) fails the build with the file and
# the include named.
#
# Every folder below src/ that holds code is a layer listed here, lowest
# first, so that a file cannot sit outside every layer and escape the check
# (the configure step fails on one that does).
get_filename_component(MORROWLIN_LAYERS_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
include("${CMAKE_CURRENT_LIST_DIR}/layer_files.cmake")

set(MORROWLIN_LAYER_FOLDERS
  core
  platform platform/win32 platform/sim
  capture/grab capture/picture capture/marks capture/overlay capture/pin capture/direct
  capture/text
  capture/record
  capture/long
  settings
  shell
  app/win32
  textdll
)

function(morrowlin_layer target)
  cmake_parse_arguments(LAYER "" "" "FOLDERS;MAY_INCLUDE" ${ARGN})
  set(files)
  foreach(folder IN LISTS LAYER_FOLDERS)
    morrowlin_layer_files(found "${MORROWLIN_LAYERS_ROOT}/src" "${folder}" "${MORROWLIN_LAYER_FOLDERS}")
    list(APPEND files ${found})
  endforeach()
  # A list cannot cross the command line as one argument; "|" never occurs
  # in the paths.
  string(REPLACE ";" "|" fileArgument "${files}")
  string(REPLACE ";" "|" allowedArgument "${LAYER_MAY_INCLUDE}")
  set(stamp "${CMAKE_BINARY_DIR}/layers/${target}.checked")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" "-DLAYER=${target}" "-DFILES=${fileArgument}"
            "-DMAY_INCLUDE=${allowedArgument}" "-DSTAMP=${stamp}"
            -P "${MORROWLIN_LAYERS_ROOT}/cmake/check_layer.cmake"
    DEPENDS ${files} "${MORROWLIN_LAYERS_ROOT}/cmake/check_layer.cmake"
    COMMENT "Checking the includes of layer ${target}"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS "${stamp}")
  add_dependencies(${target} ${target}_includes)
endfunction()

# A file under src/ that no layer folder holds would be checked by no one.
morrowlin_files_outside_layers(orphans "${MORROWLIN_LAYERS_ROOT}/src" "${MORROWLIN_LAYER_FOLDERS}")
if(orphans)
  string(REPLACE ";" "\n  " orphanList "${orphans}")
  message(FATAL_ERROR "these files lie in no layer's folder (cmake/layers.cmake):\n  ${orphanList}")
endif()
