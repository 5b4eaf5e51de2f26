#!/bin/sh
# Draws the README's screenshots from a build; run it from the repository root.
# SKYQUILL names the binary (default: the debug build).
set -e
game="${SKYQUILL:-./build/debug/app/skyquill}"
here=docs/screenshots
prefs="$(mktemp -d)"
trap 'rm -rf "$prefs"' EXIT

# Each shot starts from a first run: fresh preferences every time.
shot() {
    name="$1"
    shift
    rm -f "$prefs/prefs.json"
    "$game" --headless --prefs "$prefs/prefs.json" --screenshot "$here/$name.png" "$@"
}

shot menu --at-tick 30
shot hint --scene 1 --at-tick 60
shot level --scene 1 --script "$here/level.script"
shot pause --scene 1 --script "$here/pause.script"
shot won --scene 1 --script "$here/won.script"
shot gameover --scene 1 --script "$here/gameover.script"
shot reset --script "$here/reset.script"
echo "wrote $here/menu.png $here/hint.png $here/level.png $here/pause.png $here/won.png $here/gameover.png $here/reset.png"
