#!/usr/bin/env bash
# run-fuzz.sh BINARY SECONDS: runs the fuzzer on a copy of the seed corpus for a bounded time.
# Exits non-zero when it finds a crash, a leak or a hang; the input is left in artifacts/.
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: $0 BINARY SECONDS" >&2
    exit 2
fi
binary=$(realpath "$1")
seconds=$2
seeds="$(cd "$(dirname "$0")" && pwd)/seeds"
# Each run rewrites a few small files; on a disk file system that costs ten times more than in memory.
scratch=/tmp
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    scratch=/dev/shm
fi
work=$(mktemp -d "$scratch/fuzz-tables.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus" "$work/tmp"
cp "$seeds"/* "$work/corpus"/
artifacts="$(dirname "$binary")/artifacts"
mkdir -p "$artifacts"
TMPDIR="$work/tmp" "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -artifact_prefix="$artifacts/" -print_final_stats=1 "$work/corpus"
