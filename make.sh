#!/bin/sh
# For a fresh Debian machine without make: installs make, then runs make with
# the given targets, e.g. ./make.sh run; each target installs what it needs.
# Without a display, run (the default) stops here with one line, before
# anything is installed.
set -eu
cd "$(dirname "$0")"
goals=""
for arg in "$@"; do
  case $arg in
    -* | *=*) ;;
    *) goals="$goals $arg" ;;
  esac
done
case " ${goals:- run} " in
  *" run "*) scripts/check-display || exit 1 ;;
esac
scripts/install-deps
exec make "$@"
