#!/usr/bin/env bash
# Builds the Debian package with CPack from the build, then reads it back: its name and version,
# the dependencies (the Qt libraries it links, the Chinese font, the solver), its files, and the
# programs unpacked from it writing a deck from another folder.
# Usage: deb_test.sh BUILD_DIR   (environment: CPACK_COMMAND, CORVEX_VERSION)
set -euo pipefail
. "$(dirname "$0")/common.sh"
build="$1"
need_tool dpkg-deb
need_tool dpkg-shlibdeps

"$CPACK_COMMAND" --config "$build/CPackConfig.cmake" -B "$scratch/out" > "$scratch/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$scratch/cpack.log")"
deb="$scratch/out/corvex_${CORVEX_VERSION}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$scratch/out")"

dpkg-deb --info "$deb"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = corvex ] || fail "package name $(field Package)"
[ "$(field Version)" = "$CORVEX_VERSION" ] || fail "package version $(field Version)"
depends=$(field Depends)
# The package names of Depends, one a line, without their versions.
depends_names=$(tr ',' '\n' <<< "$depends" | awk '{print $1}')
depends_on() { grep -qxF -- "$1" <<< "$depends_names"; }
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 fonts-wqy-microhei calculix-ccx; do
  depends_on "$package" || fail "Depends lacks $package: $depends"
done
# Whatever else the programs link (Qt Charts, Qt Svg) comes from dpkg-shlibdeps: each library
# the installed executables need must be covered by some dependency.
contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for file in ./usr/bin/corvex ./usr/bin/corvex-generate ./usr/bin/Geom.dll ./usr/bin/Force.dll \
            ./usr/bin/Assess.dll ./usr/share/applications/corvex.desktop \
            ./usr/share/icons/hicolor/48x48/apps/corvex.png \
            ./usr/share/icons/hicolor/scalable/apps/corvex.svg ./usr/share/doc/corvex/README.md; do
  grep -qx -- "$file" <<< "$contents" || fail "the package lacks $file"
done

dpkg-deb --extract "$deb" "$scratch/root"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for lib in $(readelf -d "$scratch"/root/usr/bin/* | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort -u); do
  owner=$(dpkg -S "*/$multiarch/$lib" 2>/dev/null | head -1 | cut -d: -f1) || true
  [ -n "$owner" ] || continue
  depends_on "$owner" || fail "$lib (from $owner) is linked but not a dependency: $depends"
done
run_generate_elsewhere "$scratch/root/usr/bin"
echo "built $(basename "$deb") and ran its corvex-generate from another folder to a deck"
