# SPDX-License-Identifier: MIT
# Which files belong to a layer: those in its folder and in every folder
# below it, except the folders that are layers of their own (platform/win32
# lies below platform but is not part of it). Shared by the build
# (cmake/layers.cmake) and the check's own test (cmake/check_layer.cmake).

# Globbing with CONFIGURE_DEPENDS in a build, so that a file added to a
# folder is checked; a script (the check's own test) cannot ask for it.
if(CMAKE_SCRIPT_MODE_FILE)
  set(MORROWLIN_GLOB_DEPENDS "")
else()
  set(MORROWLIN_GLOB_DEPENDS CONFIGURE_DEPENDS)
endif()

# Sets <out> to the .h and .cpp files of layer folder <folder> under <root>,
# given every layer's folder in <layerFolders>.
function(morrowlin_layer_files out root folder layerFolders)
  file(GLOB_RECURSE found ${MORROWLIN_GLOB_DEPENDS} "${root}/${folder}/*.h" "${root}/${folder}/*.cpp")
  set(files)
  foreach(file IN LISTS found)
    file(RELATIVE_PATH relative "${root}" "${file}")
    morrowlin_owning_layer(owner "${relative}" "${layerFolders}")
    if(owner STREQUAL folder)
      list(APPEND files "${file}")
    endif()
  endforeach()
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

# Sets <out> to the deepest layer folder holding <relativeFile>, or "".
function(morrowlin_owning_layer out relativeFile layerFolders)
  set(owner "")
  set(ownerLength 0)
  foreach(folder IN LISTS layerFolders)
    string(LENGTH "${folder}/" length)
    string(SUBSTRING "${relativeFile}" 0 ${length} head)
    if(head STREQUAL "${folder}/" AND length GREATER ownerLength)
      set(owner "${folder}")
      set(ownerLength ${length})
    endif()
  endforeach()
  set(${out} "${owner}" PARENT_SCOPE)
endfunction()

# Sets <out> to the code files under <root> that no layer folder holds.
function(morrowlin_files_outside_layers out root layerFolders)
  file(GLOB_RECURSE found ${MORROWLIN_GLOB_DEPENDS} "${root}/*.h" "${root}/*.cpp")
  set(orphans)
  foreach(file IN LISTS found)
    file(RELATIVE_PATH relative "${root}" "${file}")
    morrowlin_owning_layer(owner "${relative}" "${layerFolders}")
    if(owner STREQUAL "")
      list(APPEND orphans "${relative}")
    endif()
  endforeach()
  set(${out} "${orphans}" PARENT_SCOPE)
endfunction()
