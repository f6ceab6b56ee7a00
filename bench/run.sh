#!/usr/bin/env bash
# Measures the real program in Xvfb and prints a table of figures against their
# bounds, each beside its floor program measured in the same run.
# It builds in a folder of its own, so its options never stick to build/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" libx11-dev libxtst-dev valgrind
configure_and_build build-bench -DTAVIMORA_BENCH=ON
TAVIMORA_BIN=$PWD/build-bench/src/tavimora TAVIMORA_BARE_BIN=$PWD/build-bench/bench/bare_window \
    TAVIMORA_FLOOR_CLICK_BIN=$PWD/build-bench/bench/floor_click \
    TAVIMORA_E2E_DIR=$PWD/tests/e2e QT_QPA_PLATFORM=offscreen ./build-bench/bench/tavimora_bench "$@"
