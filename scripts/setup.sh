#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail

packages=(
  build-essential cmake pkgconf
  libsdl2-dev libsdl2-mixer-dev
  libgles-dev libegl-dev libgl1-mesa-dri libegl1
  libglm-dev nlohmann-json3-dev libstb-dev fonts-dejavu-core fonts-league-spartan
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  dpkg-dev file desktop-file-utils lintian help2man appstream man-db xvfb
  emscripten node-acorn chromium chromium-driver python3-selenium python3-fonttools
)

exec bash "$(dirname "$0")/install-packages.sh" setup "${packages[@]}"
