#!/usr/bin/env bash
# Start of the launcher process to its listener answering a request (goal: at most 20 ms).
# The fake browser sends a ping the moment it is started and notes when the reply arrives;
# the clock starts just before the launcher is executed. Median and worst of 30 starts.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/launcher-lib.bash

fake_browser "$(cat <<'PROBE'
hostport=${address#http://}; hostport=${hostport%%/*}; path=/${address#http://*/}
exec 3<>/dev/tcp/${hostport%:*}/${hostport#*:}
printf 'GET %sping HTTP/1.1\r\nHost: %s\r\n\r\n' "$path" "$hostport" >&3
read -r status <&3
date +%s%N > "${0%/bin/*}/answered"
PROBE
)"

times=()
for _ in $(seq 30); do
  rm -f "$SCRATCH/answered"
  start=$(date +%s%N)
  run_launcher
  for _ in $(seq 500); do [ -e "$SCRATCH/answered" ] && break; sleep 0.005; done
  times+=($(( ($(cat "$SCRATCH/answered") - start) / 1000 )))
  stop_launcher
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
printf 'start to first answer: median %.1f ms, worst %.1f ms (30 starts)\n' \
  "$(echo "${sorted[15]} / 1000" | bc -l)" "$(echo "${sorted[29]} / 1000" | bc -l)"
