#!/usr/bin/env bash
# Fuzzes what turns a monitor's colour profile, the bytes any X client can set
# as _ICC_PROFILE, into the display's light: clang's libFuzzer, with
# AddressSanitizer and UndefinedBehaviorSanitizer, from the tests' own
# profiles. Not part of ./test.sh.
#
#   scripts/fuzz-profiles.sh [SECONDS]    (600 by default)
#
# Builds in build-fuzz/, keeps what it learns in build-fuzz/corpus/, and
# stops at the first crash, leak or sanitizer report, which it writes to
# build-fuzz/crash-*: add that input to the tests. Passes when the time ends
# with none.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
source scripts/packages.sh
# clang and its sanitizer and fuzzer runtimes, of the release's own version.
llvm=$(apt-cache depends clang 2>/dev/null | sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -n 1)
[ -n "$llvm" ] || { echo "No clang in the package lists (apt-get update first)" >&2; exit 2; }
ensure_packages "${BUILD_PACKAGES[@]}" clang "libclang-rt-$llvm-dev"

CXX=clang++ configure build-fuzz -DTAVIMORA_TESTS=OFF -DTAVIMORA_PCH=OFF -DTAVIMORA_SANITIZE=ON -DTAVIMORA_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g"
cmake --build build-fuzz -j2 --target fuzz_profiles fuzz_seeds

mkdir -p build-fuzz/corpus build-fuzz/seeds
QT_QPA_PLATFORM=offscreen build-fuzz/fuzz/fuzz_seeds build-fuzz/seeds
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Qt says why it refuses each broken profile: tens of thousands of lines.
export QT_LOGGING_RULES="qt.gui.icc=false"
# No input larger than the largest profile the program reads, and more than
# that is refused before it is parsed.
build-fuzz/fuzz/fuzz_profiles -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix=build-fuzz/ build-fuzz/corpus build-fuzz/seeds
