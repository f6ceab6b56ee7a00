#!/usr/bin/env bash
# Installs what is missing, builds and starts Tavimora.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}"
configure_and_build build
exec ./build/src/tavimora "$@"
