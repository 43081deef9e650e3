#!/usr/bin/env bash
# Lays out the release package in a folder, as ./build.sh does in dist/, for
# the package's test: the build runs it, so that the test finds the package
# under every Wine (the Wine 10 root has neither git nor zip).
#   scripts/lay_out_package.sh <source root> <build folder> <folder>
# makes <folder>/Trovane-<version>/.
set -euo pipefail
source "$(dirname "$0")/package.sh"
root=$1
build=$2
mkdir -p "$3"
lay_out_package "$root" "$build" "$3/Trovane-$(package_version "$root")" 315532800
