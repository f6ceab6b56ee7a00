#!/usr/bin/env bash
# Installs what is missing, builds and starts Tavimora.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}"
# The program alone: the tests share the build folder and are built by ./test.sh.
configure build
cmake --build build -j2 --target tavimora
exec ./build/src/tavimora "$@"
