#!/usr/bin/env bash
# Builds Voxmaranth (installing what is missing) and starts it.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BUILD="${VOXMARANTH_BUILD_DIR:-$ROOT/build}"
"$ROOT/scripts/setup.sh"
cmake --build "$BUILD" --target Voxmaranth
exec "$BUILD/Voxmaranth" "$@"
