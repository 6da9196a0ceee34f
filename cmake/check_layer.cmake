# SPDX-License-Identifier: MIT
# Run by morrowlin_layer (cmake/layers.cmake) with LAYER, FILES and
# MAY_INCLUDE ("|"-separated) and STAMP: fails when a file includes a header
# of a folder its layer may not include.
string(REPLACE "|" ";" files "${FILES}")
string(REPLACE "|" ";" allowed "${MAY_INCLUDE}")
set(faults "")
foreach(file IN LISTS files)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" included "${line}")
    get_filename_component(folder "${included}" DIRECTORY)
    list(FIND allowed "${folder}" at)
    if(at EQUAL -1)
      string(APPEND faults "\n  ${file}: #include \"${included}\"")
    endif()
  endforeach()
endforeach()
if(NOT faults STREQUAL "")
  string(REPLACE ";" " " names "${allowed}")
  message(FATAL_ERROR "layer ${LAYER} may include only ${names}; these run the wrong way:${faults}")
endif()
file(WRITE "${STAMP}" "")
