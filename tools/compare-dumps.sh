#!/bin/sh
# Compares the dumps of two builds of velmora-dump, byte for byte, on every
# fixture, example and public sample (recursively) and on generated files:
# each file with --fields, --fields --no-syntax and --fields --no-validate.
# usage: tools/compare-dumps.sh OLD_DUMP NEW_DUMP [GEN837] [MORE_DUMP_ARGS...]
#   GEN837: a velmora-gen837 to write a generated 837P, 837I and 835 with,
#   each once of large sets and once of a set per claim (10 MB each;
#   VELMORA_GEN_MB changes the size). MORE_DUMP_ARGS go to the
#   new build only (such as --threads 1). The public samples are looked for
#   beside the project (VELMORA_SAMPLES names another folder).
# Prints one line per difference and a count; exits 1 when any differs.
set -u
old=$1
new=$2
gen=${3:-}
[ $# -ge 3 ] && shift 3 || shift $#
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

files="$work/files"
{
    find "$root/tests/fixtures" "$root/examples" -type f 2>/dev/null
    samples=${VELMORA_SAMPLES:-$root/../shared/samples}
    [ -d "$samples" ] && find "$samples" -type f
} | sort -u >"$files"
if [ -n "$gen" ]; then
    for kind in 837P 837I 835; do
        "$gen" "$work/gen-$kind.x12" "${VELMORA_GEN_MB:-10}" "$kind" >/dev/null && echo "$work/gen-$kind.x12" >>"$files"
        "$gen" "$work/gen-$kind-small.x12" "${VELMORA_GEN_MB:-10}" "$kind" --claims 1 >/dev/null &&
            echo "$work/gen-$kind-small.x12" >>"$files"
    done
fi

checked=0
differ=0
while IFS= read -r f; do
    for mode in "" --no-syntax --no-validate; do
        "$old" "$f" --fields $mode >"$work/old" 2>&1
        echo "exit $?" >>"$work/old"
        "$new" "$f" --fields $mode "$@" >"$work/new" 2>&1
        echo "exit $?" >>"$work/new"
        checked=$((checked + 1))
        if ! cmp -s "$work/old" "$work/new"; then
            differ=$((differ + 1))
            echo "DIFFERS: $f --fields $mode"
        fi
    done
done <"$files"
echo "$checked dumps compared, $differ differ"
[ "$differ" -eq 0 ]
