#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what building and testing Morrowlin needs on Debian/Ubuntu: the
# native toolchain, GoogleTest and libpng (the simulated desktop's PNG
# encoder), clang with libFuzzer and lld, the MinGW-w64 cross compilers, Wine
# with its 32-bit part, Xvfb, Xorg with the dummy video driver and xrandr
# (several monitors), ImageMagick, a CJK font and the Chinese locale.
# Does nothing when everything is there already.
set -euo pipefail

packages=(
  cmake make g++ libgtest-dev libpng-dev zlib1g-dev libz-mingw-w64-dev python3 clang lld libclang-rt-14-dev clang-tidy clang-format
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
  binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
  wine wine64 wine32:i386
  xvfb xauth x11-utils imagemagick fonts-wqy-microhei locales procps
  # Several monitors: without the two i386 libraries a 32-bit Wine process
  # cannot use XRandR and sees one monitor as large as the whole X screen.
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils libxrandr2:i386 libxinerama1:i386
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo dpkg --add-architecture i386
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Wine's ANSI code page follows the locale: zh_CN.UTF-8 gives code page 936,
# which the program's users have.
if ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf-\?8$'; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo sed -i 's/^# *\(zh_CN.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
fi
