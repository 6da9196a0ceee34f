# SPDX-License-Identifier: MIT
# Text recognition: MorrowlinText.dll, the program's own DLL around the
# engine (Tesseract with Leptonica, static libraries built from Debian's
# source packages by scripts/build_text_engine.sh), and the language data
# beside it in tessdata/.
#
# The libraries are built once for each target into
# MORROWLIN_TEXT_ENGINE_CACHE/<i686|x86_64> and kept there across build
# folders; the script does nothing while its stamp matches.
#
# The engine is built by MinGW GCC; the clang build of the program leaves
# the DLL out (MORROWLIN_TEXT_ENGINE OFF).

if(MINGW AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(morrowlin_text_engine_default ON)
else()
  set(morrowlin_text_engine_default OFF)
endif()
option(MORROWLIN_TEXT_ENGINE "Build MorrowlinText.dll, the text-recognition DLL"
  ${morrowlin_text_engine_default})
if(NOT MORROWLIN_TEXT_ENGINE)
  return()
endif()

set(MORROWLIN_TEXT_ENGINE_CACHE "${CMAKE_SOURCE_DIR}/build/text-engine" CACHE PATH
  "Where the engine's libraries are built and kept, for each target")
set(MORROWLIN_TESSDATA_SOURCE "/usr/share/tesseract-ocr/5/tessdata" CACHE PATH
  "Debian's language data (tesseract-ocr-chi-sim, tesseract-ocr-eng)")
# The languages the program reads (core/text_engine_abi.h).
set(morrowlin_text_languages chi_sim eng)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(morrowlin_text_arch x86_64)
else()
  set(morrowlin_text_arch i686)
endif()
set(engine "${MORROWLIN_TEXT_ENGINE_CACHE}/${morrowlin_text_arch}")
set(engine_libraries "${engine}/lib/libtesseract.a" "${engine}/lib/libleptonica.a")
set(engine_script "${CMAKE_SOURCE_DIR}/scripts/build_text_engine.sh")

# The script runs whenever it or the toolchain file is newer than the last
# run in this build folder; it rebuilds only when its stamp differs.
set(engine_checked "${CMAKE_BINARY_DIR}/text-engine-${morrowlin_text_arch}.checked")
add_custom_command(
  OUTPUT "${engine_checked}"
  BYPRODUCTS ${engine_libraries}
  COMMAND bash "${engine_script}" ${morrowlin_text_arch} "${MORROWLIN_TEXT_ENGINE_CACHE}"
  COMMAND "${CMAKE_COMMAND}" -E touch "${engine_checked}"
  DEPENDS "${engine_script}" "${CMAKE_SOURCE_DIR}/cmake/mingw-${morrowlin_text_arch}.cmake"
  COMMENT "Text engine (Tesseract, Leptonica) for ${morrowlin_text_arch}"
  VERBATIM)
add_custom_target(morrowlin_text_engine_libraries DEPENDS "${engine_checked}")

add_library(MorrowlinText SHARED
  src/textdll/data_file.cpp
  src/textdll/engine_pair.cpp
  src/textdll/exports.cpp
  src/textdll/recognition_result.cpp
  src/textdll/text_engine.cpp
  src/textdll/MorrowlinText.def
)
add_dependencies(MorrowlinText morrowlin_text_engine_libraries)
# The engine's headers warn under the program's warnings.
file(MAKE_DIRECTORY "${engine}/include")
target_include_directories(MorrowlinText SYSTEM PRIVATE "${engine}/include")
target_link_libraries(MorrowlinText PRIVATE morrowlin_core ${engine_libraries})
target_compile_definitions(MorrowlinText PRIVATE NOMINMAX WIN32_LEAN_AND_MEAN UNICODE _UNICODE)
# As the engine is built for 32-bit Windows (scripts/build_text_engine.sh):
# SSE2 arithmetic, which every supported Windows' processor has, and the
# stack realigned where the program's calls come in.
if(morrowlin_text_arch STREQUAL "i686")
  target_compile_options(MorrowlinText PRIVATE -msse2 -mfpmath=sse -mstackrealign)
endif()
# Everything but Windows' own DLLs linked in (the C++ and GCC runtimes,
# winpthread); only what the calls reach is kept; no symbols, as the
# program ships.
target_link_options(MorrowlinText PRIVATE
  -static -static-libgcc -static-libstdc++
  -Wl,--gc-sections -Wl,--dynamicbase -Wl,--nxcompat
  "$<$<CONFIG:Release,MinSizeRel>:-s>")
set_target_properties(MorrowlinText PROPERTIES
  PREFIX ""
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
morrowlin_layer(MorrowlinText FOLDERS textdll MAY_INCLUDE core textdll)

# The language data beside the DLL.
set(tessdata_files)
foreach(language IN LISTS morrowlin_text_languages)
  set(source "${MORROWLIN_TESSDATA_SOURCE}/${language}.traineddata")
  if(NOT EXISTS "${source}")
    message(FATAL_ERROR "${source} is missing: the install step (scripts/install_deps.sh) "
      "installs Debian's language data")
  endif()
  set(copy "${CMAKE_BINARY_DIR}/tessdata/${language}.traineddata")
  add_custom_command(OUTPUT "${copy}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${source}" "${copy}"
    DEPENDS "${source}"
    COMMENT "Language data ${language}.traineddata"
    VERBATIM)
  list(APPEND tessdata_files "${copy}")
endforeach()
add_custom_target(morrowlin_tessdata ALL DEPENDS ${tessdata_files})
add_dependencies(MorrowlinText morrowlin_tessdata)

# The release archive carries the DLL beside the program and its data in
# tessdata\ beside it (their notices are in THIRD-PARTY-NOTICES.txt). The
# DLL alone: its import library is of no use to anyone.
install(FILES "$<TARGET_FILE:MorrowlinText>" DESTINATION .)
install(FILES ${tessdata_files} DESTINATION tessdata)
