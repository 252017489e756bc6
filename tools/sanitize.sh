#!/usr/bin/env bash
# Builds the core with AddressSanitizer + UndefinedBehaviorSanitizer and with
# ThreadSanitizer, runs the core tests under the first, and the road
# (velmora-dump) over every fixture, example, reproducer and sample under both: with
# --threads 1, 2 and 8 under the first, on the pool (--threads 8) under the
# second, and the road's tests of readings cut short under the second. Any
# report fails the run.
# usage: tools/sanitize.sh [asan|tsan|all]   (folders: build-asan, build-tsan)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
what=${1:-all}
jobs=$(nproc)

# a report ends the process with this code, whatever the program would answer
# (velmora-dump runs the leak check before it ends without taking apart its store)
export ASAN_OPTIONS="exitcode=86:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:exitcode=86:print_stacktrace=1"
export TSAN_OPTIONS="halt_on_error=1:exitcode=86:second_deadlock_stack=1"

configure() {  # folder sanitizers
    cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
        -DVELMORA_SANITIZE="$2" -DVELMORA_BUILD_UI=OFF >/dev/null
}

# the project's files, and the sample interchanges beside it where they are
inputs() {
    local dirs=(tests/fixtures examples)
    [ -d ../shared/samples ] && dirs+=(../shared/samples)
    find "${dirs[@]}" -type f \( -name '*.x12' -o -name '*.txt' -o -name '*.edi' \) | sort
}

# one run of velmora-dump; says what it reported when a sanitizer spoke
one_run() {  # dump file threads
    local err rc
    err=$(mktemp)
    "$1" "$2" --quiet --threads "$3" >/dev/null 2>"$err"
    rc=$?
    if [ "$rc" -eq 86 ] || [ "$rc" -ge 128 ]; then
        echo "sanitize: $2 --threads $3: exit $rc"
        head -40 "$err"
    fi
    rm -f "$err"
    [ "$rc" -ne 86 ] && [ "$rc" -lt 128 ]
}
export -f one_run

# runs velmora-dump over every input with each thread count given, a run per core at once
road() {  # dump threads...
    local dump=$1 runs=0 failed=0
    shift
    while IFS= read -r f; do
        for t in "$@"; do
            printf '%s\0%s\0' "$f" "$t"
            runs=$((runs + 1))
        done
    done < <(inputs) >"$tmp/runs"
    xargs -0 -n 2 -P "$jobs" bash -c 'one_run "$0" "$1" "$2"' "$dump" <"$tmp/runs" || failed=1
    echo "sanitize: $(basename "$(dirname "$dump")")/$(basename "$dump"): $runs runs"
    return $failed
}

# a test program's tests split among the cores (the tests run side by side
# under ctest too)
shards() {  # program gtest-arguments...
    local program=$1 i failed=0
    shift
    local pids=()
    for ((i = 0; i < jobs; i++)); do
        GTEST_TOTAL_SHARDS=$jobs GTEST_SHARD_INDEX=$i "$program" --gtest_brief=1 "$@" >"$tmp/shard$i" 2>&1 &
        pids+=($!)
    done
    for i in "${!pids[@]}"; do
        if ! wait "${pids[$i]}"; then
            cat "$tmp/shard$i"
            failed=1
        fi
    done
    echo "sanitize: $(basename "$program"): $jobs shards"
    return $failed
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
if [ "$what" = asan ] || [ "$what" = all ]; then
    configure build-asan address,undefined
    cmake --build build-asan --parallel "$jobs" --target velmora_core_tests velmora-dump
    # the leak check stops the process's threads as a debugger would; where
    # the machine refuses that, the runs go on without it and say so
    probe=$(build-asan/velmora-dump tests/fixtures/basic.x12 --quiet --threads 2 2>&1 >/dev/null || true)
    if [[ $probe == *"LeakSanitizer has encountered a fatal error"* ]]; then
        echo "sanitize: the leak check cannot run on this machine: leaks are not looked for"
        export ASAN_OPTIONS="exitcode=86:detect_leaks=0"
    fi
    # (the tests build objects the way no program run does: leaks are looked
    # for in the road's runs below)
    ASAN_OPTIONS="exitcode=86:detect_leaks=0" shards build-asan/tests/velmora_core_tests || status=1
    road build-asan/velmora-dump 1 2 8 || status=1
fi
if [ "$what" = tsan ] || [ "$what" = all ]; then
    configure build-tsan thread
    cmake --build build-tsan --parallel "$jobs" --target velmora-dump velmora_road_tests
    # the pool let go of on every way a reading can end early
    shards build-tsan/tests/velmora_road_tests --gtest_filter='RoadCutShort.*:WorkPool*' || status=1
    road build-tsan/velmora-dump 8 || status=1
fi
exit $status
