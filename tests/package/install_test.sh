#!/usr/bin/env bash
# Installs the build into a scratch prefix as `cmake --install` does for a user, checks that each
# file is in its usual place and nothing else is, that the desktop entry is valid and names the
# installed program and icon, and runs the installed corvex-generate from another folder to a deck.
# Usage: install_test.sh BUILD_DIR   (environment: CMAKE_COMMAND, CORVEX_VERSION)
set -euo pipefail
. "$(dirname "$0")/common.sh"
build="$1"
need_tool desktop-file-validate
need_tool readelf

prefix="$scratch/prefix"
"$CMAKE_COMMAND" --install "$build" --prefix "$prefix" > "$scratch/install.log" ||
  fail "cmake --install failed: $(cat "$scratch/install.log")"

# The programs and the stage libraries side by side, since the runner looks beside the executable;
# no test library or build tool among them.
expected="Assess.dll corvex corvex-generate Force.dll Geom.dll"
found=$(cd "$prefix/bin" && ls | sort -f | xargs)
[ "$found" = "$expected" ] || fail "bin holds '$found', expected '$expected'"
for program in corvex corvex-generate; do
  # The core is static and Qt comes from the system: no run path into the build tree.
  if readelf -d "$prefix/bin/$program" | grep -q -E 'RPATH|RUNPATH'; then
    fail "$program carries a run path: $(readelf -d "$prefix/bin/$program" | grep -E 'RPATH|RUNPATH')"
  fi
done

for file in share/applications/corvex.desktop share/icons/hicolor/scalable/apps/corvex.svg \
            share/doc/corvex/README.md share/doc/corvex/stages/README.md; do
  [ -s "$prefix/$file" ] || fail "$file is not installed"
done
# Every picture and page the README links is installed beside it.
for link in $(grep -o -E '\]\([^)#:]+\)' "$prefix/share/doc/corvex/README.md" | sed 's/^](//; s/)$//'); do
  [ -e "$prefix/share/doc/corvex/$link" ] || fail "the installed README links $link, which is not installed"
done
sizes=0
for png in "$prefix"/share/icons/hicolor/*x*/apps/corvex.png; do
  [ -f "$png" ] || fail "no PNG icon installed"
  size=$(basename "$(dirname "$(dirname "$png")")")  # 48x48
  file "$png" | grep -q "PNG image data, ${size/x/ x }," || fail "$png is not a $size PNG: $(file "$png")"
  sizes=$((sizes + 1))
done
[ "$sizes" -ge 5 ] || fail "only $sizes PNG sizes of the icon installed"
for size in 16x16 32x32 48x48 256x256; do
  [ -f "$prefix/share/icons/hicolor/$size/apps/corvex.png" ] || fail "no $size icon"
done

desktop="$prefix/share/applications/corvex.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses corvex.desktop"
grep -qx 'Exec=corvex' "$desktop" || fail "the desktop entry does not start corvex"
grep -qx 'Icon=corvex' "$desktop" || fail "the desktop entry does not name the corvex icon"
grep -q '^Name\[zh_CN\]=' "$desktop" || fail "the desktop entry has no Chinese name"
grep -q '^Categories=.*Science;.*Engineering;' "$desktop" || fail "the desktop entry is not under Science/Engineering"

[ "$("$prefix/bin/corvex-generate" --version)" = "corvex-generate $CORVEX_VERSION" ] ||
  fail "the installed corvex-generate --version does not print $CORVEX_VERSION"
run_generate_elsewhere "$prefix/bin"
echo "installed into $prefix and ran corvex-generate from another folder to a deck"
