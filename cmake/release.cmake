# SPDX-License-Identifier: MIT
# The release archive: `cmake --build --preset win32 --target package` makes
# Morrowlin-<version>-win32.zip (win64 for the 64-bit build) in the build
# folder, holding the program, a sample config.ini, the user guide, the
# licence and the notices of the third-party parts linked in.
#
#   morrowlin_release(<target>)
#
# The version is the project's (CMakeLists.txt); it also reaches the
# program's version block through morrowlin_version.h.

find_package(Python3 COMPONENTS Interpreter REQUIRED)
get_filename_component(MORROWLIN_RELEASE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

function(morrowlin_release target)
  set(root "${MORROWLIN_RELEASE_ROOT}")
  configure_file("${root}/res/morrowlin_version.h.in" "${CMAKE_CURRENT_BINARY_DIR}/morrowlin_version.h" @ONLY)
  set_property(SOURCE "${root}/res/morrowlin.rc" TARGET_DIRECTORY ${target} APPEND PROPERTY
    OBJECT_DEPENDS "${CMAKE_CURRENT_BINARY_DIR}/morrowlin_version.h")

  # What ships carries no symbols; the tests run the same image.
  if(MINGW)
    target_link_options(${target} PRIVATE "$<$<CONFIG:Release,MinSizeRel>:-s>")
  endif()

  # config.ini in the users' code page, the guide as UTF-8 that Notepad
  # recognises; the licence and the third-party notices (zlib is linked into
  # the program) as plain text that opens in Notepad; all with CRLF line ends.
  set(config "${CMAKE_CURRENT_BINARY_DIR}/release/config.ini")
  set(guide "${CMAKE_CURRENT_BINARY_DIR}/release/使用说明.txt")
  set(licence "${CMAKE_CURRENT_BINARY_DIR}/release/LICENSE.txt")
  set(notices "${CMAKE_CURRENT_BINARY_DIR}/release/THIRD-PARTY-NOTICES.txt")
  file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/release")
  add_custom_command(
    OUTPUT "${config}" "${guide}" "${licence}" "${notices}"
    COMMAND Python3::Interpreter "${root}/tools/encode_text.py" "${root}/res/config.ini" "${config}" gbk
    COMMAND Python3::Interpreter "${root}/tools/encode_text.py" "${root}/docs/使用说明.md" "${guide}" utf-8-sig
    COMMAND Python3::Interpreter "${root}/tools/encode_text.py" "${root}/LICENSE" "${licence}" ascii
    COMMAND Python3::Interpreter "${root}/tools/encode_text.py" "${root}/res/THIRD-PARTY-NOTICES.txt" "${notices}" ascii
    DEPENDS "${root}/tools/encode_text.py" "${root}/res/config.ini" "${root}/docs/使用说明.md"
            "${root}/LICENSE" "${root}/res/THIRD-PARTY-NOTICES.txt"
    COMMENT "Release files: config.ini, 使用说明.txt, LICENSE.txt, THIRD-PARTY-NOTICES.txt"
    VERBATIM)
  add_custom_target(${target}_release_files ALL DEPENDS "${config}" "${guide}" "${licence}" "${notices}")

  install(TARGETS ${target} RUNTIME DESTINATION .)
  install(FILES "${config}" "${guide}" "${licence}" "${notices}" DESTINATION .)

  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(platform win64)
  else()
    set(platform win32)
  endif()
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(archive "${PROJECT_NAME}-${PROJECT_VERSION}-${platform}")
  set(CPACK_PACKAGE_FILE_NAME "${archive}")
  # Unpacked, the archive makes a folder of its own name.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}")
  include(CPack)
  # CPack leaves its own name variables set for the source package.
  set(MORROWLIN_ARCHIVE "${CMAKE_BINARY_DIR}/${archive}.zip" PARENT_SCOPE)
endfunction()
