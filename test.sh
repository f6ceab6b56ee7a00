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

# A printer of the tests' own for each pass: a CUPS daemon with a cups-pdf
# queue as the default, its pages in a folder of the pass's own. cups-pdf
# reads its queue's settings from /etc/cups, so this needs root. Whatever
# ends this script, Ctrl+C included, stops the daemons and removes them.
printers=()
stop_printers() {
    local dir
    for dir in "${printers[@]}"; do
        tests/e2e/cups.sh stop "$dir" || true
        rm -rf "$dir"
    done
}
trap stop_printers EXIT
trap 'exit 130' INT TERM
printer_for_pass() {
    if [ "$(id -u)" -ne 0 ]; then
        echo "Not root: the test that prints to a real CUPS queue is skipped."
        unset TAVIMORA_CUPS_DIR
        return
    fi
    local dir
    dir=$(mktemp -d "/tmp/tavimora-cups-$1.XXXXXX")
    chmod 755 "$dir"
    printers+=("$dir")
    tests/e2e/cups.sh start "$dir"
    export TAVIMORA_CUPS_DIR=$dir
}

# The format the tree is written in (.clang-format), before anything is built.
echo "== The format (clang-format)"
find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run --Werror

# One test a core: each real-window test has an X server of its own.
jobs=$(nproc)

printer_for_pass release
# The benchmark's programs are built too, so that a change that breaks them
# shows here; bench/run.sh runs them.
configure_and_build build -DTAVIMORA_TESTS=ON -DTAVIMORA_WERROR=$werror -DTAVIMORA_BENCH=ON
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== The same tests under AddressSanitizer and UndefinedBehaviorSanitizer"
printer_for_pass asan
# Everything runs two to three times slower, and LeakSanitizer scans at every
# exit: every time limit of the tests is stretched by this factor.
# -O1 and line tables only: quicker to build and link than -O2 -g, and every
# report still names its file and line. Without precompiled headers: every
# file compiles on its own includes, so one that leans on another's fails here.
configure_and_build build-asan -DTAVIMORA_TESTS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
    -DTAVIMORA_PCH=OFF -DTAVIMORA_SANITIZE=ON -DTAVIMORA_WERROR=$werror -DTAVIMORA_TIMEOUT_FACTOR="${TAVIMORA_TIMEOUT_FACTOR:-4}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan --output-on-failure -j "$jobs"

# The Windows build: cross-built here with MinGW-w64 against a Windows Qt
# built once from Debian's source, its tests and real windows under Wine, its
# installer installed and removed (scripts/windows.sh). TAVIMORA_WINDOWS=OFF
# leaves it out, for a quick pass at the desk; CI runs it.
if [ "${TAVIMORA_WINDOWS:-ON}" = OFF ]; then
    echo "== The Windows build is skipped (TAVIMORA_WINDOWS=OFF): it was neither built nor tested"
    echo "== Passed: the Linux release and sanitizer passes; the Windows build skipped"
else
    echo "== The Windows build (scripts/windows.sh)"
    unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS
    printer_for_pass windows
    TAVIMORA_WERROR=$werror scripts/windows.sh
    echo "== Passed: the Linux release and sanitizer passes, and the Windows build under Wine"
fi
