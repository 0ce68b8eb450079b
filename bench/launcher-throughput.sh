#!/usr/bin/env bash
# Requests per second and 99th-percentile latency of `ping` and `index.html` with wrk, at 1 and
# 32 connections, and the launcher's resident memory while it serves (goal: at most 12 MB).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/launcher-lib.bash
command -v wrk >/dev/null || { echo "wrk is not installed" >&2; exit 1; }
DURATION=${DURATION:-5s}

fake_browser ""
run_launcher
rss() { awk '/^VmRSS/ {printf "%.1f MB", $2 / 1024}' "/proc/$LAUNCHER_PID/status"; }
echo "resident memory at start: $(rss)"

for name in ping index.html; do
  for connections in 1 32; do
    threads=$(( connections < 4 ? connections : 4 ))
    out=$(wrk -t"$threads" -c"$connections" -d"$DURATION" --latency -H "Host: $HOSTPORT" \
      "${ADDRESS}${name}")
    rate=$(awk '/^Requests\/sec/ {print $2}' <<<"$out")
    p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
    errors=$(awk '/Non-2xx|Socket errors/ {print}' <<<"$out" | tr -s ' ')
    printf '%-10s %2d conn: %10s req/s  p99 %8s  %s\n' "$name" "$connections" "$rate" "$p99" \
      "$errors"
  done
done
echo "resident memory after serving: $(rss) (peak $(awk '/^VmHWM/ {printf "%.1f MB", $2 / 1024}' \
  "/proc/$LAUNCHER_PID/status"))"
stop_launcher
