# SPDX-License-Identifier: MIT
# Run by morrowlin_layer (cmake/layers.cmake) with LAYER, FILES and
# MAY_INCLUDE ("|"-separated) and STAMP: fails when a file includes a header
# of a folder its layer may not include. The check's own test gives ROOT,
# FOLDER and LAYER_FOLDERS instead of FILES, so that the files are found as
# the build finds them, sub-folders included.
string(REPLACE "|" ";" allowed "${MAY_INCLUDE}")
if(DEFINED ROOT)
  include("${CMAKE_CURRENT_LIST_DIR}/layer_files.cmake")
  string(REPLACE "|" ";" layerFolders "${LAYER_FOLDERS}")
  morrowlin_layer_files(files "${ROOT}" "${FOLDER}" "${layerFolders}")
else()
  string(REPLACE "|" ";" files "${FILES}")
endif()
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
