#!/bin/sh
# scripts/check-style format: fails on a file clang-format would change, names
# it, and passes once it is laid out; build folders are not looked at; all
# fails on it too, whatever clang-tidy says.
# Usage: check_style_test.sh SOURCE_DIR
set -u
src=$1
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/scripts" "$tree/checking" "$tree/build-tidy"
cp "$src/scripts/check-style" "$tree/scripts/"
cp "$src/.clang-format" "$tree/"
printf 'int twice(int n)\n{\n    return 2 * n;\n}\n' >"$tree/checking/good.cpp"
printf 'int  thrice( int n ) { return 3*n; }\n' >"$tree/checking/bad.h"
cp "$tree/checking/bad.h" "$tree/build-tidy/generated.cpp"

out=$("$tree/scripts/check-style" format 2>&1)
[ $? -ne 0 ] || fail "a badly laid out header passed"
case $out in *bad.h*) ;; *) fail "the badly laid out file is not named: $out" ;; esac
case $out in *good.cpp*) fail "a well laid out file is named: $out" ;; esac
case $out in *generated.cpp*) fail "a file in a build folder is checked: $out" ;; esac

rm "$tree/checking/bad.h"
out=$("$tree/scripts/check-style" format 2>&1) || fail "a tree laid out as .clang-format says failed: $out"

# all: a layout fault fails the run even when clang-tidy finds nothing, here
# with stand-ins for cmake and clang-tidy that pass.
stubs=$tree/stubs
mkdir -p "$stubs"
for stub in cmake clang-tidy clang-tidy-14 run-clang-tidy run-clang-tidy-14; do
  printf '#!/bin/sh\nexit 0\n' >"$stubs/$stub"
  chmod +x "$stubs/$stub"
done
printf 'int  thrice( int n ) { return 3*n; }\n' >"$tree/checking/bad.h"
PATH="$stubs:$PATH" "$tree/scripts/check-style" all >/dev/null 2>&1
[ $? -ne 0 ] || fail "all passed a badly laid out header because clang-tidy passed"
rm "$tree/checking/bad.h"
PATH="$stubs:$PATH" "$tree/scripts/check-style" all >/dev/null 2>&1 || fail "all failed a tree laid out well"

"$tree/scripts/check-style" nonsense >/dev/null 2>&1
[ $? -eq 2 ] || fail "an unknown part is not refused with status 2"

[ $status -eq 0 ] && echo "check-style: format finds the file to lay out"
exit $status
