#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, then configures the build folder.
# Arguments go to CMake when the folder is first configured.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  juce-modules-source juce-tools
  libsqlite3-dev duktape-dev libboost-dev libsndfile1-dev libsamplerate0-dev rapidjson-dev libexpat1-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libasound2-dev libcurl4-openssl-dev libfreetype-dev libfontconfig1-dev
  libx11-dev libxext-dev libxinerama-dev libxrandr-dev libxcursor-dev libgl-dev
  xvfb xauth python3
  stm32flash sox
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${VOXMARANTH_BUILD_DIR:-$ROOT/build}"
export CCACHE_SLOPPINESS=time_macros
if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE="${VOXMARANTH_BUILD_TYPE:-RelWithDebInfo}" "$@"
fi
