#!/usr/bin/env bash
# Installs what is missing, builds Tirn in Release and starts it on the given files.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
tirn_install_packages
tirn_build Release
exec "$TIRN_BUILT/bin/tirn" "$@"
