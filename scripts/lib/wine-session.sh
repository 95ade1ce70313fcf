# Shared by scripts/run and scripts/test: a virtual display and a Wine prefix whose
# server keeps running for the whole session. Expects WINEPREFIX to be set.

XVFB_PID=""
start_display() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return; fi
  local n
  for n in $(seq 90 120); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then break; fi
  done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  export DISPLAY=":$n"
  for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && return; sleep 0.1; done
  echo "wine-session: the virtual display did not start" >&2
}

start_wine_prefix() {
  mkdir -p "$(dirname "$WINEPREFIX")"
  # The first start of a prefix takes a while; its output goes to a file, because
  # the processes it leaves behind would hold a pipe open.
  local log="$(dirname "$WINEPREFIX")/wineboot.log"
  # Keep the server running: keys made under HKEY_USERS live only as long as it does.
  wineserver -p >/dev/null 2>&1 </dev/null || true
  wineboot --init >"$log" 2>&1 </dev/null || true
}

stop_wine_session() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
}
