#!/usr/bin/env bash
# What one whole run costs, start-up and exit included, for the release build, the static build
# and /bin/true on the same machine:
#   - user-space instructions counted by callgrind, which repeat exactly from run to run;
#   - wall time measured by hyperfine, which moves with whatever else the machine is doing.
# Exits with 1 when the static edition takes more than its target of instructions a run.
# Exits with 1 too when a tool is missing, or a count is not a positive number.
#   bench/startup.sh        (needs valgrind, hyperfine and musl-tools)
set -euo pipefail
cd "$(dirname "$0")/.."

static_target=2000

missing=()
for tool in valgrind hyperfine readelf x86_64-linux-gnu-g++; do
    [[ -x $(command -v "$tool") ]] || missing+=("$tool")
done
[[ -e /usr/lib/x86_64-linux-musl/musl-gcc.specs ]] || missing+=("musl's specs file")
if ((${#missing[@]} > 0)); then
    echo "bench/startup.sh needs ${missing[*]} (Debian: valgrind hyperfine binutils musl-tools)" >&2
    exit 1
fi

cmake --workflow --preset release >/dev/null
cmake --workflow --preset static >/dev/null
release=build/release/apps/brindlewick-harbor/brindlewick-harbor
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

loads() {
    readelf --dynamic "$1" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' | xargs
}

release_count=$(instructions "$release")
static_count=$(instructions "$static")
true_count=$(instructions /bin/true)

echo "instructions a run (callgrind, exact):"
printf '  %-8s %8d  loads: %s\n' release "$release_count" "$(loads "$release")"
printf '  %-8s %8d  loads: nothing, %d bytes\n' static "$static_count" "$(stat -c %s "$static")"
printf '  %-8s %8d\n' /bin/true "$true_count"
echo "  target: static at most $static_target"
echo
echo "wall time a run (hyperfine; noisy: it moves with the machine's load, compare only side by side):"
table=$(mktemp)
hyperfine --shell=none --warmup 100 --runs 2000 --style none --export-markdown "$table" \
    --command-name release "$release" --command-name static "$static" \
    --command-name /bin/true /bin/true >/dev/null 2>&1 || # its warnings only say it is noisy
    { echo "hyperfine failed" >&2; exit 1; }
cat "$table"
rm -f "$table"

if ((static_count > static_target)); then
    echo "static: $static_count instructions, over the target of $static_target" >&2
    exit 1
fi
