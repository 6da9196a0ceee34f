#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what building and testing Morrowlin needs on Debian/Ubuntu: the
# native toolchain, GoogleTest, libpng (the simulated desktop's PNG
# encoder) and giflib (the tests read the GIF writer's files back with it), clang with libFuzzer and lld, the MinGW-w64 cross compilers, Wine
# with its 32-bit part, Xvfb, Xorg with the dummy video driver and xrandr
# (several monitors), ImageMagick, a CJK font and the Chinese locale; the
# text engine's language data (Simplified Chinese and English), and the
# source-package index apt needs to fetch the engine's sources
# (scripts/build_text_engine.sh). Does nothing when everything is there
# already.
set -euo pipefail

packages=(
  cmake make g++ libgtest-dev libpng-dev libgif-dev zlib1g-dev libz-mingw-w64-dev python3 clang lld libclang-rt-14-dev clang-tidy clang-format
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
  binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
  wine wine64 wine32:i386
  xvfb xauth x11-utils imagemagick fonts-wqy-microhei locales procps
  # Several monitors: without the two i386 libraries a 32-bit Wine process
  # cannot use XRandR and sees one monitor as large as the whole X screen.
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils libxrandr2:i386 libxinerama1:i386
  # The text engine: its language data, and what fetches, checks and
  # unpacks its Debian source packages.
  tesseract-ocr-chi-sim tesseract-ocr-eng dpkg-dev gpgv debian-archive-keyring
)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# Debian's source packages of the text engine come through apt, which checks
# them against the archive's signed index (the same keyring as the binary
# packages). The line is a file of its own, beside the system's
# debian.sources.
source_list=/etc/apt/sources.list.d/morrowlin-engine-sources.sources
if [ ! -f "$source_list" ]; then
  $sudo tee "$source_list" >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
fi
index_outdated=0
apt-cache showsrc tesseract >/dev/null 2>&1 || index_outdated=1

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo dpkg --add-architecture i386
  $sudo apt-get update -q
  index_outdated=0
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
  # The downloaded packages (almost two gigabytes) are not needed once
  # installed, and the builds and Wine prefixes want the room.
  $sudo apt-get clean
fi
if [ "$index_outdated" -eq 1 ]; then
  $sudo apt-get update -q
fi

# Wine's ANSI code page follows the locale: zh_CN.UTF-8 gives code page 936,
# which the program's users have.
if ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf-\?8$'; then
  $sudo sed -i 's/^# *\(zh_CN.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
fi
