#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Quellmark developers
#
# SPDX-License-Identifier: MIT

# Runs the libFuzzer target built in BUILD for SECONDS, starting from the
# seed corpus, and prints what it did. Inputs it finds go to BUILD's own
# corpus; a crash, with the input that caused it, to BUILD/artifacts.
# Usage: run_fuzz.sh BUILD SECONDS
set -u
build=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
# Texts up to a million characters, which nothing at the rules' level bounds;
# libFuzzer lengthens its inputs towards this step by step.
max_len=1000000

mkdir -p "$build/corpus" "$build/artifacts"
rm -f "$build"/artifacts/*
log=$build/fuzz.log
"$build/fuzz/fuzz_conversions" -max_total_time="$seconds" -max_len=$max_len \
    -print_final_stats=1 -dict="$here/conversions.dict" \
    -artifact_prefix="$build/artifacts/" "$build/corpus" "$here/corpus" 2>"$log"
status=$?

runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
crashes=$(find "$build/artifacts" -type f | wc -l)
echo "fuzz: ${runs:-0} runs in $seconds s, ${rate:-0} exec/s, $crashes crashes" \
     "(corpus $(find "$build/corpus" -type f | wc -l) found inputs)"
if [ $status -ne 0 ] || [ "$crashes" -ne 0 ]; then
    tail -n 40 "$log"
    ls "$build/artifacts"
    exit 1
fi
