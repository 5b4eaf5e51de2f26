#!/usr/bin/env bash
# The browser build's toolchain and sources, in one folder of its own:
# Debian's emscripten, Box2D's sources from Debian's source package (as the
# desktop's build, box2d-source.sh), and a copy of nlohmann_json's headers
# (the host's include folder on a wasm compile would shadow emscripten's
# sysroot).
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
bash "$(dirname "$0")/box2d-source.sh" "$deps_dir"
copy_json_headers
