#!/bin/sh
# make run and ./make.sh run without a display: one line that says so and names
# make test, a non-zero status, and nothing installed or built; with any display
# setting the check passes.
# Usage: check_display_test.sh SOURCE_DIR
set -u
src=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

nodisplay="env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM"

$nodisplay "$src/scripts/check-display" >"$tmp/out" 2>"$tmp/err" && fail "check-display passed without a display"
[ -s "$tmp/out" ] && fail "check-display wrote to standard output"
[ "$(wc -l <"$tmp/err")" -eq 1 ] || fail "check-display wrote $(wc -l <"$tmp/err") lines, not one"
grep -q "no display" "$tmp/err" && grep -q "make test" "$tmp/err" || fail "the line does not say 'no display' and 'make test': $(cat "$tmp/err")"

for setting in DISPLAY=:0 WAYLAND_DISPLAY=wayland-0 QT_QPA_PLATFORM=offscreen; do
  $nodisplay "$setting" "$src/scripts/check-display" 2>"$tmp/err" || fail "check-display refused $setting"
  [ -s "$tmp/err" ] && fail "check-display complained with $setting"
done

# make run stops before anything is installed, configured or built.
$nodisplay make --no-print-directory -C "$src" run BUILD="$tmp/build" >"$tmp/out" 2>"$tmp/err" && fail "make run passed without a display"
head -n 1 "$tmp/err" | grep -q "^moltara: no display" || fail "make run did not start with the display line: $(head -n 1 "$tmp/err")"
[ -e "$tmp/build" ] && fail "make run configured a build without a display"
grep -qi "abort\|core dumped\|qt\.qpa" "$tmp/err" && fail "make run printed an abort trace"

# ./make.sh checks before it installs even make, and ends with the line alone.
for goals in run "" "test run"; do
  $nodisplay "$src/make.sh" $goals BUILD="$tmp/build" >"$tmp/out" 2>"$tmp/err" && fail "./make.sh $goals passed without a display"
  [ "$(cat "$tmp/err")" = "$($nodisplay "$src/scripts/check-display" 2>&1)" ] ||
    fail "./make.sh $goals did not end with the display line alone: $(cat "$tmp/err")"
  [ -s "$tmp/out" ] && fail "./make.sh $goals wrote to standard output: $(cat "$tmp/out")"
  [ -e "$tmp/build" ] && fail "./make.sh $goals configured a build without a display"
done

[ $status -eq 0 ] && echo "check-display: all cases passed"
exit $status
