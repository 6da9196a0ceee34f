# SPDX-License-Identifier: MIT
# Windows resources of the program: icon, application manifest and version
# information, compiled from res/morrowlin.rc.
#
#   morrowlin_add_resources(<target>)
#
# The icon is drawn by tools/make_icon.py at build time into the current
# binary directory, which is put on the resource compiler's include path so
# the .rc finds it. The manifest is found next to the .rc.

enable_language(RC)
find_package(Python3 COMPONENTS Interpreter REQUIRED)

# Captured at include time: inside the function CMAKE_CURRENT_LIST_DIR would
# name the caller's directory.
get_filename_component(MORROWLIN_RESOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

function(morrowlin_add_resources target)
  set(root "${MORROWLIN_RESOURCE_ROOT}")
  set(icon "${CMAKE_CURRENT_BINARY_DIR}/morrowlin.ico")
  set(rc "${root}/res/morrowlin.rc")

  add_custom_command(
    OUTPUT "${icon}"
    COMMAND Python3::Interpreter "${root}/tools/make_icon.py" "${icon}"
    DEPENDS "${root}/tools/make_icon.py"
    COMMENT "Drawing morrowlin.ico"
    VERBATIM)

  target_sources(${target} PRIVATE "${rc}")
  # Rebuild the resources when the icon or manifest changes; the icon
  # dependency also orders the custom command before windres runs.
  set_source_files_properties("${rc}" TARGET_DIRECTORY ${target} PROPERTIES
    OBJECT_DEPENDS "${icon};${root}/res/morrowlin.manifest")

  target_compile_options(${target} PRIVATE
    "$<$<COMPILE_LANGUAGE:RC>:-I${CMAKE_CURRENT_BINARY_DIR}>")
endfunction()
