#!/bin/sh
# For a fresh Debian machine without make: installs what the build needs
# (make among it), then runs make with the given targets, e.g. ./make.sh run
set -eu
cd "$(dirname "$0")"
scripts/install-deps
exec make "$@"
