# SPDX-License-Identifier: MIT
# The program's layers, and the check that keeps each to the layers below it.
#
#   morrowlin_layer(<target> FOLDERS <folder>... MAY_INCLUDE <folder>...)
#
# Every .h and .cpp file directly in src/<folder> belongs to <target>'s
# layer; each of their includes written as "folder/name.h" must name one of
# the MAY_INCLUDE folders. The check runs whenever one of the files changes,
# before <target> is built, and an include that runs upwards (or sideways)
# fails the build with the file and the include named.
get_filename_component(MORROWLIN_LAYERS_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

function(morrowlin_layer target)
  cmake_parse_arguments(LAYER "" "" "FOLDERS;MAY_INCLUDE" ${ARGN})
  set(files)
  foreach(folder IN LISTS LAYER_FOLDERS)
    file(GLOB found CONFIGURE_DEPENDS
      "${MORROWLIN_LAYERS_ROOT}/src/${folder}/*.h" "${MORROWLIN_LAYERS_ROOT}/src/${folder}/*.cpp")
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
