# Shared by the launcher benchmarks: runs the real Linux launcher in a scratch folder with a
# fake browser that records the start address and leaves.
LAUNCHER=${LAUNCHER:-build/linux/zarvel-rotbeh}
[ -x "$LAUNCHER" ] || { echo "no $LAUNCHER: run make build first" >&2; exit 1; }
LAUNCHER=$(realpath "$LAUNCHER")

SCRATCH=$(mktemp -d /tmp/zarvel-bench-XXXXXX)
mkdir -p "$SCRATCH"/{bin,home,local,desktop}
LAUNCHER_PID=
cleanup() {
  if [ -n "$LAUNCHER_PID" ]; then kill "$LAUNCHER_PID" 2>/dev/null || true; fi
  rm -rf "$SCRATCH"
}
trap cleanup EXIT

# A browser that writes the address its --app page comes to and ends; $1 is an optional body
# run after that. The launcher's forward page (a file in the scratch folder, so a path with
# nothing to decode) names the address.
fake_browser() {
  cat > "$SCRATCH/bin/microsoft-edge" <<FAKE
#!/bin/bash
address=\${1#--app=}
case \$address in
  file://*) address=\$(sed -n 's/.*location.replace("\([^"]*\)").*/\1/p' "\${address#file://}") ;;
esac
$1
printf '%s\n' "\$address" > "$SCRATCH/address.tmp" && mv "$SCRATCH/address.tmp" "$SCRATCH/address"
FAKE
  chmod +x "$SCRATCH/bin/microsoft-edge"
}

run_launcher() {
  rm -f "$SCRATCH/address"
  (cd "$SCRATCH" && exec env -i PATH="$SCRATCH/bin:/usr/bin:/bin" HOME="$SCRATCH/home" \
    LOCALAPPDATA="$SCRATCH/local" XDG_DESKTOP_DIR="$SCRATCH/desktop" \
    "$LAUNCHER" >/dev/null 2>&1) &
  LAUNCHER_PID=$!
  for _ in $(seq 500); do
    [ -e "$SCRATCH/address" ] && break
    sleep 0.01
  done
  ADDRESS=$(cat "$SCRATCH/address")
  HOSTPORT=${ADDRESS#http://}
  HOSTPORT=${HOSTPORT%%/*}
}

stop_launcher() {
  kill "$LAUNCHER_PID" 2>/dev/null || true
  wait "$LAUNCHER_PID" 2>/dev/null || true
  LAUNCHER_PID=
}
