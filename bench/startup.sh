#!/usr/bin/env bash
# What one whole run of the release build costs, start-up and exit included, next to /bin/true on
# the same machine: user-space instructions counted by callgrind, which repeat exactly from run to
# run. Also prints the shared libraries the program loads.
#   bench/startup.sh
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --workflow --preset release >/dev/null
program=build/release/apps/brindlewick-harbor/brindlewick-harbor

# Prints the instructions that callgrind counts for one run of the command given.
instructions() {
    local counts
    counts=$(mktemp)
    valgrind --tool=callgrind --callgrind-out-file="$counts" -q "$@" 2>/dev/null
    awk '$1 == "totals:" { print $2 }' "$counts"
    rm -f "$counts"
}

ours=$(instructions "$program")
true_=$(instructions /bin/true)
echo "loads:              $(readelf --dynamic "$program" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' | xargs)"
echo "brindlewick-harbor: $ours instructions"
echo "/bin/true:          $true_ instructions"
awk -v a="$ours" -v b="$true_" 'BEGIN { printf "ratio:              %.3f\n", a / b }'
