#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# What one whole run costs, start-up and exit included, for the native build, the static build
# and /bin/true on the same machine:
#   - user-space instructions counted by callgrind, the same from run to run;
#   - wall time measured by hyperfine, which moves with whatever else the machine is doing.
# Exits with 1 when the static build takes more instructions a run than its target, or the
# native build more than /bin/true; and when a tool is missing, or a count is not a positive
# number. It builds for x86-64 Linux.
#   bench/startup.sh        (needs the packages that cmake/packages.txt names for it)
set -euo pipefail
cd "$(dirname "$0")/.."

static_target=2000

if [[ $(uname -m) != x86_64 ]]; then
    echo "bench/startup.sh builds and measures for x86-64 Linux, and this machine is $(uname -m)" >&2
    exit 1
fi

missing=()
for tool in valgrind hyperfine readelf x86_64-linux-gnu-g++ ninja; do
    [[ -x $(command -v "$tool") ]] || missing+=("$tool")
done
[[ -e /usr/lib/x86_64-linux-musl/musl-gcc.specs ]] || missing+=("musl's specs file")
if ((${#missing[@]} > 0)); then
    echo "bench/startup.sh needs ${missing[*]} (Debian: the bench's line of cmake/packages.txt)" >&2
    exit 1
fi

cmake --workflow --preset native >/dev/null
cmake --workflow --preset static >/dev/null
native=build/native/apps/brindlewick-harbor/brindlewick-harbor
static=build/static/apps/brindlewick-harbor/brindlewick-harbor

# Prints the instructions that callgrind counts for one run of the command given; fails when it
# counts none.
instructions() {
    local counts total
    counts=$(mktemp)
    valgrind --tool=callgrind --callgrind-out-file="$counts" -q "$@" 2>/dev/null || true
    total=$(awk '$1 == "totals:" { print $2 }' "$counts")
    rm -f "$counts"
    if [[ ! $total =~ ^[1-9][0-9]*$ ]]; then
        echo "callgrind counted no instructions for $*" >&2
        return 1
    fi
    echo "$total"
}

# Prints the shared libraries that a program loads, or "nothing".
loads() {
    local libraries
    libraries=$(readelf --dynamic "$1" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' | xargs)
    echo "${libraries:-nothing}"
}

native_count=$(instructions "$native")
static_count=$(instructions "$static")
true_count=$(instructions /bin/true)

# Prints a line of the table: the name, the instructions, their ratio to /bin/true's, the file's
# size and what it loads.
row() {
    printf '  %-10s %7d  %5.2f  %6d bytes  loads: %s\n' "$1" "$3" \
        "$(awk -v n="$3" -v t="$true_count" 'BEGIN { print n / t }')" \
        "$(stat -c %s "$2")" "$(loads "$2")"
}

echo "instructions a run (callgrind, exact; then as a share of /bin/true's), and the file as built:"
row native "$native" "$native_count"
row static "$static" "$static_count"
row /bin/true /bin/true "$true_count"
echo "  targets: static at most $static_target; native at most /bin/true"
echo
echo "wall time a run (hyperfine; it moves with the machine's load: compare only side by side):"
table=$(mktemp)
hyperfine --shell=none --warmup 100 --runs 2000 --style none --export-markdown "$table" \
    --command-name native "$native" --command-name static "$static" \
    --command-name /bin/true /bin/true >/dev/null 2>&1 || # its warnings only say it is noisy
    { echo "hyperfine failed" >&2; exit 1; }
cat "$table"
rm -f "$table"

status=0
if ((static_count > static_target)); then
    echo "static: $static_count instructions, over the target of $static_target" >&2
    status=1
fi
if ((native_count > true_count)); then
    echo "native: $native_count instructions, more than /bin/true's $true_count" >&2
    status=1
fi
exit $status
