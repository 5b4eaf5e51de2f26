#!/usr/bin/env bash
# An install under a prefix, moved elsewhere, plays a level with its own
# assets from a folder outside the source tree, with no variable to help.
#   moved-prefix.sh BUILD_DIR WORK_DIR SOURCE_ASSETS
set -euo pipefail
build=$1 work=$2 source_assets=$3

rm -rf "$work"
mkdir -p "$work/elsewhere" "$work/home"
work=$(realpath "$work")  # as the program finds itself, links resolved
cmake --install "$build" --prefix "$work/installed" >/dev/null
mv "$work/installed" "$work/moved"
cd "$work/elsewhere"
program=$work/moved/games/skyquill
run() { env -u SKYQUILL_ASSETS XDG_DATA_HOME="$work/home" "$program" "$@"; }

# The folder it plays from is the moved tree's, holding what the source
# tree's assets hold: the same hash.
version=$(run --version)
installed_hash=$(sed -n "s|^assets \([0-9a-f]\{16\}\) $work/moved/share/games/skyquill\$|\1|p" <<<"$version")
source_hash=$(run --version --assets "$source_assets" | sed -n 's/^assets \([0-9a-f]\{16\}\) .*/\1/p')
if [[ -z $installed_hash || $installed_hash != "$source_hash" ]]; then
    printf 'the moved install plays from elsewhere or other assets:\n%s\nsource tree: %s\n' "$version" "$source_hash" >&2
    exit 1
fi

run --headless --autoplay --scene 1 --seed 1
