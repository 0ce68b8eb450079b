#!/usr/bin/env bash
# Requests per second and 99th-percentile latency with wrk at 1 and 32 connections, of `ping`,
# `index.html` and the exam data (the largest file the page fetches whole), and the launcher's
# resident memory while it serves (goal: at most 12 MB), after each.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/launcher-lib.bash
command -v wrk >/dev/null || { echo "wrk is not installed" >&2; exit 1; }
DURATION=${DURATION:-5s}

fake_browser ""
run_launcher
rss() {
  awk '/^VmRSS/ {now = $2} /^VmHWM/ {peak = $2}
       END {printf "%.1f MB (peak so far %.1f MB)", now / 1024, peak / 1024}' \
    "/proc/$LAUNCHER_PID/status"
}
echo "resident memory at start: $(rss)"

for name in ping index.html assets/assets/data.gz; do
  for connections in 1 32; do
    threads=$(( connections < 4 ? connections : 4 ))
    out=$(wrk -t"$threads" -c"$connections" -d"$DURATION" --latency -H "Host: $HOSTPORT" \
      "${ADDRESS}${name}")
    rate=$(awk '/^Requests\/sec/ {print $2}' <<<"$out")
    p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
    errors=$(awk '/Non-2xx|Socket errors/ {print}' <<<"$out" | tr -s ' ')
    printf '%-22s %2d conn: %10s req/s  p99 %8s  %s\n' "$name" "$connections" "$rate" "$p99" \
      "$errors"
  done
  echo "resident memory after $name: $(rss)"
done
stop_launcher
