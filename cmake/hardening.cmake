# SPDX-License-Identifier: MIT
# Link settings that keep the program safe to run from any folder.
#
#   morrowlin_harden(<target>)
#
# Address-space randomisation and no-execute data stay on (MinGW's linker
# has made them the default since binutils 2.36; they are named here so a
# different toolchain cannot drop them), the program is marked
# terminal-server aware, and the image's load configuration carries the
# dependent-load flag, so that the DLLs the loader resolves for the imports
# come from the system folder only.

function(morrowlin_harden target)
  if(MINGW AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # lld fills the directory entry from _load_config_used itself.
    target_sources(${target} PRIVATE "${MORROWLIN_HARDENING_ROOT}/src/platform/win32/load_config_mingw.cpp")
    target_link_options(${target} PRIVATE -Wl,--dynamicbase -Wl,--nxcompat -Wl,--tsaware)
  elseif(MINGW)
    target_sources(${target} PRIVATE "${MORROWLIN_HARDENING_ROOT}/src/platform/win32/load_config_mingw.cpp")
    target_link_options(${target} PRIVATE
      -Wl,--dynamicbase -Wl,--nxcompat -Wl,--tsaware
      # The directory is only referenced by the linker; keep it in the image.
      -Wl,--require-defined=${MORROWLIN_LOAD_CONFIG_SYMBOL}
      "-Wl,-Map=$<TARGET_FILE:${target}>.map")
    # The linker of this toolchain does not fill the directory entry itself.
    find_package(Python3 COMPONENTS Interpreter REQUIRED)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND Python3::Interpreter "${MORROWLIN_HARDENING_ROOT}/tools/set_load_config.py"
        "$<TARGET_FILE:${target}>" "$<TARGET_FILE:${target}>.map" _load_config_used
      VERBATIM)
  elseif(MSVC)
    # 0x800: LOAD_LIBRARY_SEARCH_SYSTEM32.
    target_link_options(${target} PRIVATE /DYNAMICBASE /NXCOMPAT /TSAWARE /DEPENDENTLOADFLAG:0x800)
  endif()
endfunction()

get_filename_component(MORROWLIN_HARDENING_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
# C names get a leading underscore on 32-bit x86 only (the link map shows
# them without it).
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(MORROWLIN_LOAD_CONFIG_SYMBOL __load_config_used)
else()
  set(MORROWLIN_LOAD_CONFIG_SYMBOL _load_config_used)
endif()
