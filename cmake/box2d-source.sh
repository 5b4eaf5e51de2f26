#!/usr/bin/env bash
# Box2D's sources from Debian's source package, the version Debian's archive
# offers as libbox2d-dev, unpacked into FOLDER/box2d (nothing when already
# there). Both builds compile it (cmake/Box2D.cmake). Needs dpkg-dev; the
# system's apt configuration is only read, never changed.
set -euo pipefail

deps_dir=$(realpath -m "${1:?usage: box2d-source.sh FOLDER}")
target=$deps_dir/box2d

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# "version archive suite component" of Debian's Box2D.
box2d_origin() {
    apt-cache madison libbox2d-dev |
        awk -F' *[|] *' 'NR == 1 { split($3, where, " "); split(where[2], dist, "/"); print $2, where[1], dist[1], dist[2] }'
}

[ -f "$target/include/box2d/box2d.h" ] && exit 0
origin=$(box2d_origin)
if [ -z "$origin" ]; then
    as_root apt-get update -qq
    origin=$(box2d_origin)
fi
read -r version archive suite component <<<"$origin"
# A private sources list, lists and cache: a deb-src entry for the suite
# the binary package comes from.
apt_dir=$deps_dir/apt
rm -rf "$apt_dir" "$target"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d" "$apt_dir/download"
echo "deb-src $archive $suite $component" >"$apt_dir/sources.list"
apt=(apt-get -qq
    -o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
    -o "APT::Sandbox::User=root")
"${apt[@]}" update
# A binary rebuild (+bN) shares its source's version.
(cd "$apt_dir/download" && "${apt[@]}" source "box2d=${version%+b*}")
mv "$apt_dir/download"/box2d-*/ "$target"
rm -rf "$apt_dir"
echo "Box2D $version sources in $target"
