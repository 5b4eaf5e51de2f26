#!/usr/bin/env bash
# The man page's options, each with its argument, are --help's, in its order.
#   man-matches-help.sh SKYQUILL MANPAGE
set -euo pipefail
skyquill=$1 manpage=$2

# --help's table: a 24-character column of option and argument.
from_help() { "$skyquill" --help | grep '^  --' | cut -c3-23 | sed 's/ *$//'; }

# The man page's: the tag line under each .TP, without its font changes.
from_man() {
    awk 'previous == ".TP" && /^\\fB\\-\\-/ { print } { previous = $0 }' "$manpage" |
        sed -e 's/\\f[BIRP]//g' -e 's/\\-/-/g'
}

if ! diff <(from_help) <(from_man); then
    echo "the man page ($manpage, right) and --help (left) name different options" >&2
    exit 1
fi
