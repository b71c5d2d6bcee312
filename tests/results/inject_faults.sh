#!/usr/bin/env bash
# Runs the SaveUnderFaults test of the results tests again and again under strace, each time with
# one kind of system call failing: a flush, a rename, a write to a full disk, a hard link on a file
# system without them. The test checks that every message the save shows is true.
#   inject_faults.sh RESULTS_TESTS_BINARY
set -uo pipefail
tests=$1
command -v strace >/dev/null || { echo "strace is not installed"; exit 77; }
strace -f -qq -o /dev/null true 2>/dev/null || { echo "tracing is not allowed here"; exit 77; }

# Each entry: one or more injections for strace's -e inject. The database layer flushes with
# fdatasync and writes with pwrite64; the save flushes the text, the database and the folder with
# fsync, in that order, renames the database and then the text, and keeps the earlier database
# by a hard link.
injections=(
    "fdatasync:error=EIO:when=1"
    "fdatasync:error=EIO:when=6"
    "fdatasync:error=EIO:when=1+"
    "pwrite64:error=ENOSPC:when=1+"
    "pwrite64:error=ENOSPC:when=10"
    "fsync:error=EIO:when=1"
    "fsync:error=EIO:when=2"
    "fsync:error=EIO:when=3"
    "renameat:error=EIO:when=1"
    "renameat:error=EIO:when=2"
    "renameat:error=EIO:when=2+"
    "linkat:error=EIO:when=1+"
    "linkat:error=EPERM:when=1+"
    "linkat:error=EPERM:when=1+ renameat:error=EIO:when=2"
    "linkat:error=EPERM:when=1+ renameat:error=EIO:when=2+"
    "unlinkat,unlink:error=EIO:when=1+"
)
failed=0
for entry in "${injections[@]}"; do
    folder=$(mktemp -d)
    if ! QUELVAR_FAULT_FOLDER=$folder QUELVAR_FAULT_PHASE=prepare \
            "$tests" --gtest_filter='SaveUnderFaults.*' >/dev/null 2>&1; then
        echo "== the folder could not be prepared"
        exit 1
    fi
    args=()
    calls=()
    for injection in $entry; do
        args+=(-e "inject=$injection")
        calls+=("${injection%%:*}")
    done
    trace=$(IFS=,; echo "${calls[*]}")
    # The leak check cannot run under a tracer; the untraced runs of the test keep it.
    if ! out=$(QUELVAR_FAULT_FOLDER=$folder QUELVAR_FAULT_PHASE=save \
               ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
               strace -f -qq -o /dev/null -e trace="$trace" "${args[@]}" \
                   "$tests" --gtest_filter='SaveUnderFaults.*' 2>&1); then
        echo "== FAILED with $entry"
        echo "$out"
        failed=1
    else
        echo "$entry: $(grep -m1 '^\[ message' <<<"$out")"
    fi
    rm -rf "$folder"
done
exit $failed
