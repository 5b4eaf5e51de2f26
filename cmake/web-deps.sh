#!/usr/bin/env bash
# The browser build's toolchain and sources, in one folder of its own:
# Debian's emscripten, Box2D's sources from Debian's source package (the
# version the desktop links), and a copy of nlohmann_json's headers (the
# host's include folder on a wasm compile would shadow emscripten's sysroot).
# The system's apt configuration is only read, never changed.
set -euo pipefail

deps_dir=$(realpath -m "${1:?usage: web-deps.sh FOLDER}")
packages=(emscripten node-acorn dpkg-dev nlohmann-json3-dev)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
    local missing=()
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "Installing missing packages: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# "version archive suite component" of the Box2D the desktop build links.
box2d_origin() {
    apt-cache madison libbox2d-dev |
        awk -F' *[|] *' 'NR == 1 { split($3, where, " "); split(where[2], dist, "/"); print $2, where[1], dist[1], dist[2] }'
}

fetch_box2d() {
    local target=$deps_dir/box2d
    [ -f "$target/include/box2d/box2d.h" ] && return
    local origin
    origin=$(box2d_origin)
    if [ -z "$origin" ]; then
        as_root apt-get update -qq
        origin=$(box2d_origin)
    fi
    local version archive suite component
    read -r version archive suite component <<<"$origin"
    # A private sources list, lists and cache: a deb-src entry for the suite
    # the binary package comes from.
    local apt_dir=$deps_dir/apt
    rm -rf "$apt_dir" "$target"
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d" "$apt_dir/download"
    echo "deb-src $archive $suite $component" >"$apt_dir/sources.list"
    local apt=(apt-get -qq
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
}

copy_json_headers() {
    local header
    header=$(dpkg -L nlohmann-json3-dev | grep '/nlohmann/json\.hpp$')
    rm -rf "$deps_dir/include"
    mkdir -p "$deps_dir/include"
    # -a keeps the times, so a fresh copy rebuilds nothing.
    cp -a "$(dirname "$header")" "$deps_dir/include/"
}

install_packages
mkdir -p "$deps_dir"
fetch_box2d
copy_json_headers
