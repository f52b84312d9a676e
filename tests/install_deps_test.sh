#!/bin/sh
# scripts/install-deps: each command's group holds what it needs and not what
# only another command needs; nothing is installed (--list only prints).
# Usage: install_deps_test.sh SOURCE_DIR
set -u
src=$1
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

# group | packages it must hold | packages it must not hold
while IFS='|' read -r group has lacks; do
  list=" $("$src/scripts/install-deps" --list $group) "
  for p in $has; do
    case $list in *" $p "*) ;; *) fail "'$group' lacks $p" ;; esac
  done
  for p in $lacks; do
    case $list in *" $p "*) fail "'$group' holds $p" ;; esac
  done
done <<'TABLE'
|make|cmake g++ qt6-base-dev
build|make cmake g++ pkg-config qt6-base-dev libtesseract-dev libpoppler-cpp-dev|qt6-qpa-plugins libgtest-dev
run|make cmake qt6-base-dev qt6-qpa-plugins libqt6svg6 tesseract-ocr-eng fonts-dejavu-core libpoppler-cpp0v5|libgtest-dev libspectrum-dev clang-14 libbenchmark-dev python3-pil pasmo xvfb dpkg-dev lintian
test|qt6-base-dev qt6-qpa-plugins libgtest-dev libgmock-dev libspectrum-dev fuse-emulator-utils fuse-emulator-sdl opense-basic|clang-14 libbenchmark-dev python3-pil pasmo xvfb lintian clang-tidy-14
fuzz|cmake clang-14 libclang-rt-14-dev libspectrum-dev|libgtest-dev libbenchmark-dev qt6-qpa-plugins
bench|qt6-qpa-plugins libbenchmark-dev|libgtest-dev clang-14
corpus|pasmo python3-pil fonts-dejavu-core fonts-liberation fonts-freefont-ttf|cmake
screenshot|qt6-qpa-plugins xvfb xauth|libgtest-dev
package|cmake qt6-base-dev file dpkg-dev|libgtest-dev clang-14 lintian
style|cmake qt6-base-dev libtesseract-dev clang-format-14 clang-tidy-14|libgtest-dev clang-14 lintian
--ci|libgtest-dev clang-14 libbenchmark-dev python3-pil xvfb file dpkg-dev clang-format-14 clang-tidy-14 lintian appstream man-db desktop-file-utils|
test bench|libgtest-dev libbenchmark-dev|clang-14
TABLE

"$src/scripts/install-deps" --list nonsense >/dev/null 2>&1
[ $? -eq 2 ] || fail "an unknown group is not refused with status 2"

[ $status -eq 0 ] && echo "install-deps: all groups hold what they must"
exit $status
