#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the text-recognition engine (Leptonica and Tesseract, from Debian's
# bookworm source packages) as static libraries for one Windows target, with
# only what recognising text in raw pixels needs:
#   - the LSTM engine only (the legacy engine is left out: Debian's packaged
#     models are LSTM-only "fast" ones and could not use it);
#   - no training tools, no network or archive support, no OpenMP, no
#     debugging windows, no image formats (the program hands over pixels);
#   - no code tuned for the build machine's processor: the vector kernels are
#     chosen at run time, so the libraries run on every Windows.
#
#   scripts/build_text_engine.sh ARCH CACHE_DIR
#
# ARCH is i686 or x86_64 (the toolchain is cmake/mingw-ARCH.cmake). The
# libraries and headers land in CACHE_DIR/ARCH/{lib,include} with a stamp
# that names everything they were made from; when the stamp matches, nothing
# is done. The sources are downloaded once into CACHE_DIR/sources by apt,
# which checks them against Debian's signed archive index (the install step,
# scripts/install_deps.sh, adds the deb-src line), and dpkg-source checks
# each file against the signed package description when it unpacks them.
#
# Jobs: MORROWLIN_ENGINE_JOBS (default 2).
set -euo pipefail

if [[ $# -ne 2 ]]; then
  echo "usage: $0 i686|x86_64 CACHE_DIR" >&2
  exit 2
fi
arch=$1
case $arch in
  i686 | x86_64) ;;
  *)
    echo "unknown target $arch (i686 or x86_64)" >&2
    exit 2
    ;;
esac
repo=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$2"
cache=$(cd "$2" && pwd)
jobs=${MORROWLIN_ENGINE_JOBS:-2}
toolchain=$repo/cmake/mingw-$arch.cmake
compiler=$arch-w64-mingw32-g++-posix

# The Debian source packages the engine is built from.
readonly leptonica_package=leptonlib tesseract_package=tesseract

target=$cache/$arch
stamp=$target/engine.stamp

# Everything the libraries depend on: this script, the toolchain file, the
# compiler, and the source packages' versions (recorded when they are
# unpacked).
stamp_text() {
  printf 'script %s\n' "$(sha256sum <"$0" | cut -d' ' -f1)"
  printf 'toolchain %s\n' "$(sha256sum <"$toolchain" | cut -d' ' -f1)"
  printf 'compiler %s\n' "$("$compiler" --version | head -n1)"
  cat "$cache/sources/versions"
}

# Downloads and unpacks the source packages once, for both targets; a lock
# keeps two builds (win32 and win64 at once) from doing it together.
fetch_sources() {
  local sources=$cache/sources
  mkdir -p "$sources"
  exec 9>"$sources/.lock"
  flock 9
  if [[ ! -f $sources/versions ]]; then
    rm -rf "$sources/download" "$sources/leptonica" "$sources/tesseract"
    mkdir -p "$sources/download"
    (
      cd "$sources/download"
      # apt verifies every file against the signed Sources index; nothing
      # here may turn that off.
      apt-get source --download-only "$leptonica_package" "$tesseract_package"
    ) || {
      echo "Could not download Debian's source packages $leptonica_package and $tesseract_package." >&2
      echo "The install step (scripts/install_deps.sh) adds the deb-src line apt needs." >&2
      exit 1
    }
    local versions=()
    for package in "$leptonica_package" "$tesseract_package"; do
      local dsc
      dsc=$(find "$sources/download" -maxdepth 1 -name "${package}_*.dsc" | head -n1)
      [[ -n $dsc ]] || {
        echo "apt left no $package description in $sources/download" >&2
        exit 1
      }
      local name=leptonica
      [[ $package == "$tesseract_package" ]] && name=tesseract
      # Without --no-check: the checksums in the description are verified.
      dpkg-source --require-strong-checksums -x "$dsc" "$sources/$name"
      versions+=("$package $(basename "$dsc" .dsc | cut -d_ -f2)")
    done
    printf 'source %s\n' "${versions[@]}" >"$sources/versions"
  fi
  flock -u 9
}

fetch_sources
expected=$(stamp_text)
if [[ -f $stamp && $(cat "$stamp") == "$expected" ]]; then
  echo "Text engine for $arch is up to date in $target"
  exit 0
fi

# A nested make must not take the outer build's job server for its own.
unset MAKEFLAGS MFLAGS MAKELEVEL

started=$(date +%s)
work=$target/work
rm -rf "$target"
mkdir -p "$work"

# The 32-bit compiler's default is the x87 unit for all floating point,
# which the network's arithmetic spends most of its time in. Every Windows
# the program supports (7 and later) requires a processor with SSE2, so the
# scalar arithmetic uses it; the vector kernels are still chosen at run time.
# -mstackrealign: a caller built elsewhere may enter with the stack aligned
# to 4 bytes only, as 32-bit Windows guarantees.
arch_flags=""
if [[ $arch == i686 ]]; then
  arch_flags="-msse2 -mfpmath=sse -mstackrealign"
fi

# Sections per function and datum, so that linking the DLL keeps only what
# recognition reaches; -O2 rather than the projects' -O3 costs little speed
# and saves build time.
sections="-ffunction-sections -fdata-sections"
common=(
  -G "Unix Makefiles"
  "-DCMAKE_TOOLCHAIN_FILE=$toolchain"
  -DCMAKE_BUILD_TYPE=Release
  "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG"
  "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG"
  -DBUILD_SHARED_LIBS=OFF
  -DSW_BUILD=OFF
  "-DCMAKE_INSTALL_PREFIX=$work/prefix"
  # No host library may be picked up through pkg-config.
  -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON
)

# NO_CONSOLE_IO: Leptonica's messages go to the standard error of a program
# that has none; without image formats it would also warn each time the
# engine stores a line's picture.
cmake -S "$cache/sources/leptonica" -B "$work/leptonica" "${common[@]}" \
  "-DCMAKE_C_FLAGS=$sections $arch_flags -DNO_CONSOLE_IO" \
  "-DCMAKE_CXX_FLAGS=$sections $arch_flags -DNO_CONSOLE_IO" \
  -DBUILD_PROG=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GIF=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_JPEG=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_TIFF=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_ZLIB=ON \
  -DWEBP_INCLUDE_DIR=WEBP_INCLUDE_DIR-NOTFOUND \
  -DWEBPMUX_INCLUDE_DIR=WEBPMUX_INCLUDE_DIR-NOTFOUND \
  -DJP2K_INCLUDE_DIR=JP2K_INCLUDE_DIR-NOTFOUND
cmake --build "$work/leptonica" -j "$jobs"
cmake --install "$work/leptonica"

# COMPILER_SUPPORTS_MARCH_NATIVE is the result of Tesseract's own check; set
# false, it never adds -march=native, which would tune the code for the
# build machine's processor. TESSERACT_IMAGEDATA_AS_PIX: the LSTM engine
# keeps each line's picture as it is instead of encoding it as PNG, which
# Leptonica is built without.
cmake -S "$cache/sources/tesseract" -B "$work/tesseract" "${common[@]}" \
  "-DCMAKE_C_FLAGS=$sections $arch_flags" \
  "-DCMAKE_CXX_FLAGS=$sections $arch_flags -DTESSERACT_IMAGEDATA_AS_PIX" \
  "-DLeptonica_DIR=$work/prefix/lib/cmake/leptonica" \
  -DCOMPILER_SUPPORTS_MARCH_NATIVE=OFF \
  -DDISABLED_LEGACY_ENGINE=ON \
  -DGRAPHICS_DISABLED=ON \
  -DBUILD_TRAINING_TOOLS=OFF \
  -DBUILD_TESTS=OFF \
  -DDISABLE_ARCHIVE=ON \
  -DDISABLE_CURL=ON \
  -DOPENMP_BUILD=OFF \
  -DENABLE_LTO=OFF \
  -DENABLE_OPENCL=OFF \
  -DINSTALL_CONFIGS=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_TIFF=ON
cmake --build "$work/tesseract" --target libtesseract -j "$jobs"

# The libraries under names that do not carry their versions, and the
# headers a program of the engine uses.
mkdir -p "$target/lib" "$target/include/leptonica" "$target/include/tesseract"
cp "$(find "$work/prefix/lib" -maxdepth 1 -name 'libleptonica*.a' | head -n1)" "$target/lib/libleptonica.a"
cp "$(find "$work/tesseract" -maxdepth 1 -name 'libtesseract*.a' | head -n1)" "$target/lib/libtesseract.a"
cp "$work/prefix/include/leptonica/"*.h "$target/include/leptonica/"
cp "$cache/sources/tesseract/include/tesseract/"*.h "$work/tesseract/include/tesseract/"*.h \
  "$target/include/tesseract/"
# The object files are many times the size of the libraries.
rm -rf "$work"

printf '%s\n' "$expected" >"$stamp"
echo "Text engine for $arch built in $(($(date +%s) - started)) s into $target"
