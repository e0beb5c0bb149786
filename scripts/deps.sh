#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail
pkgs=(cmake g++ ninja-build qt6-base-dev qt6-translations-l10n libgl-dev libgtest-dev libbenchmark-dev
      libtiff-tools poppler-utils libwmf-bin
      xvfb openbox x11-utils libqt6gui6 libxcb1-dev  # the window tests on an X server of their own (libqt6gui6 holds Qt's xcb plugin; libxcb1-dev, the window manager's reports read by the program)
      clang libclang-rt-dev)  # the fuzz targets: clang++ and its fuzzer and sanitizer runtimes
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
