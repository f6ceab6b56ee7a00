#!/usr/bin/env bash
# Takes the README's pictures of the three screens from the built program
# running in Xvfb, into docs/.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build -j2 --target tavimora make_screenshots >/dev/null
mkdir -p docs
TAVIMORA_BIN=$PWD/build/src/tavimora TAVIMORA_E2E_DIR=$PWD/tests/e2e QT_QPA_PLATFORM=offscreen \
    ./build/tests/e2e/make_screenshots docs
ls -l docs/*.png
