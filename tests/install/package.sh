#!/usr/bin/env bash
# The Debian package as `make package` builds it: its files, its
# dependencies, one version throughout, its menu entry and metainfo valid,
# lintian without errors, and the unpacked tree finding its own assets.
#   package.sh BUILD_DIR WORK_DIR SOURCE_DIR
set -euo pipefail
build=$1 work=$2 source=$3

fail() { echo "package: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" || { cat "$work/cpack.log"; exit 1; }
version=$("$build/app/skyquill" --version | sed -n 's/^skyquill //p')
arch=$(dpkg --print-architecture)
deb=$work/skyquill_${version}_${arch}.deb
[[ -f $deb ]] || fail "no $deb: $(ls "$work")"

dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|; s|/$||' >"$work/files"
for file in /usr/games/skyquill /usr/share/applications/skyquill.desktop \
    /usr/share/icons/hicolor/scalable/apps/skyquill.svg /usr/share/icons/hicolor/48x48/apps/skyquill.png \
    /usr/share/icons/hicolor/256x256/apps/skyquill.png /usr/share/metainfo/org.skyquill.Skyquill.metainfo.xml \
    /usr/share/man/man6/skyquill.6.gz /usr/share/doc/skyquill/copyright /usr/share/doc/skyquill/changelog.gz; do
    grep -qx "$file" "$work/files" || fail "the package lacks $file"
done
# Every asset the game plays from, and nothing of the package outside /usr.
(cd "$source/assets" && find . -type f ! -name '*.md' | sed 's|^\.|/usr/share/games/skyquill|') | sort >"$work/assets"
grep '^/usr/share/games/skyquill/.*\.' "$work/files" | sort | diff "$work/assets" - || fail "the assets differ (left: the source's)"
grep -v '^/usr\(/\|$\)' "$work/files" | grep -vx '/\?\.\?' && fail "files outside /usr"

depends=$(dpkg-deb -f "$deb" Depends)
for package in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libfontconfig1 libstdc++6 fonts-comfortaa fonts-dejavu-core; do
    grep -q "\(^\|, \)$package\( \|,\|$\)" <<<"$depends" || fail "Depends lacks $package: $depends"
done

[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "the package's version is not $version"
[[ $(dpkg-parsechangelog -l "$source/packaging/changelog" -S Version) == "$version" ]] ||
    fail "the changelog's last entry is not $version"
grep -q "<release version=\"$version\"" "$source/packaging/skyquill.metainfo.xml" ||
    fail "the metainfo names no release $version"

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/skyquill.desktop"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/org.skyquill.Skyquill.metainfo.xml"
lintian --fail-on error --tag-display-limit 0 "$deb"

unpacked=$(env -u SKYQUILL_ASSETS "$work/root/usr/games/skyquill" --version)
grep -q "^assets [0-9a-f]\{16\} $work/root/usr/share/games/skyquill\$" <<<"$unpacked" ||
    fail "the unpacked program plays from elsewhere: $unpacked"
