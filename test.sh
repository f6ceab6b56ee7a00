#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: unit, widget,
# real-window and printer tests, then the same suite built with
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
werror=OFF
[ -n "${CI:-}" ] && werror=ON

# A printer of the tests' own: a CUPS daemon with a cups-pdf queue as the
# default. cups-pdf reads its queue's settings from /etc/cups, so this needs root.
if [ "$(id -u)" -eq 0 ]; then
    cups_dir=$(mktemp -d /tmp/tavimora-cups.XXXXXX)
    chmod 755 "$cups_dir"
    trap 'tests/e2e/cups.sh stop "$cups_dir"; rm -rf "$cups_dir"' EXIT
    tests/e2e/cups.sh start "$cups_dir"
    export TAVIMORA_CUPS_DIR=$cups_dir
else
    echo "Not root: the test that prints to a real CUPS queue is skipped."
fi

configure_and_build build -DTAVIMORA_WERROR=$werror
ctest --test-dir build --output-on-failure

echo "== Built without X11, as a Windows or macOS build would place its windows: unit and widget tests"
configure_and_build build-nox11 -DTAVIMORA_X11=OFF -DTAVIMORA_E2E=OFF -DTAVIMORA_WERROR=$werror
ctest --test-dir build-nox11 --output-on-failure -E package

echo "== The same tests under AddressSanitizer and UndefinedBehaviorSanitizer"
configure_and_build build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIMORA_SANITIZE=ON -DTAVIMORA_WERROR=$werror
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Everything runs two to three times slower, and LeakSanitizer scans at every exit.
export TAVIMORA_TIMEOUT_FACTOR=${TAVIMORA_TIMEOUT_FACTOR:-4}
ctest --test-dir build-asan --output-on-failure
