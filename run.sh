#!/usr/bin/env bash
# Installs what is missing, builds and starts Tavimora.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}"
# The program alone. The tests need packages of their own: a new build folder
# leaves them out, and ./test.sh, which installs those packages, turns them on
# in the same folder (a folder it has configured keeps them).
if [ -f build/CMakeCache.txt ]; then
    configure build
else
    configure build -DTAVIMORA_TESTS=OFF
fi
cmake --build build -j2 --target tavimora
exec ./build/src/tavimora "$@"
