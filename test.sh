#!/usr/bin/env bash
# Installs what is missing, builds Tirn and runs every test headless.
#   TIRN_SANITIZE=1 ./test.sh   runs the suite under ASan + UBSan
#   ./test.sh -L core           extra arguments go to ctest
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
tirn_install_packages
tirn_build Release
cd "$TIRN_BUILT"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" "$@"
