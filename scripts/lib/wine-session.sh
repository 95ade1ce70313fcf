# Shared by scripts/run and scripts/test: a virtual display and a Wine prefix whose
# server keeps running for the whole session. Expects WINEPREFIX to be set. Each
# start_ function returns non-zero, after one line on standard error, when it fails.

XVFB_PID=""
XVFB_LOG=""
start_display() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return 0; fi
  # Xvfb picks a free display number itself and writes it to the descriptor it is
  # given: two runs at once can never choose the same one.
  local numberFile
  numberFile=$(mktemp)
  XVFB_LOG=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberFile" >"$XVFB_LOG" 2>&1 &
  XVFB_PID=$!
  local n=""
  for _ in $(seq 1 100); do
    n=$(tr -dc '0-9' <"$numberFile")
    [ -n "$n" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$numberFile"
  if [ -n "$n" ]; then
    export DISPLAY=":$n"
    for _ in $(seq 1 50); do
      if xdpyinfo >/dev/null 2>&1; then return 0; fi
      sleep 0.1
    done
  fi
  echo "wine-session: the virtual display (Xvfb) did not start; its output:" >&2
  sed 's/^/  /' "$XVFB_LOG" >&2
  return 1
}

# A prefix's server works in a folder that Wine names after the prefix folder's device
# and inode, in hexadecimal: server-<dev>-<inode>.
wine_server_running() {
  local dev ino name pid
  dev=$(stat -c '%d' "$WINEPREFIX" 2>/dev/null) && ino=$(stat -c '%i' "$WINEPREFIX") || return 1
  name=$(printf 'server-%x-%x' "$dev" "$ino")
  for pid in $(pgrep -x wineserver 2>/dev/null; pgrep -x wineserver64 2>/dev/null); do
    [ "$(basename "$(readlink "/proc/$pid/cwd" 2>/dev/null)")" = "$name" ] && return 0
  done
  return 1
}

start_wine_prefix() {
  # The server runs in the prefix's folder: it must exist before the server starts.
  mkdir -p "$WINEPREFIX"
  # The first start of a prefix takes a while; its output goes to a file, because
  # the processes it leaves behind would hold a pipe open.
  local log="$(dirname "$WINEPREFIX")/wineboot.log"
  # Keep the server running: keys made under HKEY_USERS live only as long as it does.
  local serverLog="$(dirname "$WINEPREFIX")/wineserver.log"
  if ! wineserver -p >"$serverLog" 2>&1 </dev/null && ! wine_server_running; then
    echo "wine-session: the Wine server for $WINEPREFIX did not start: $(tail -n 1 "$serverLog")" >&2
    return 1
  fi
  wineboot --init >"$log" 2>&1 </dev/null || true
  if ! wine_server_running; then
    echo "wine-session: the Wine server for $WINEPREFIX is not running after wineboot (see $log)" >&2
    return 1
  fi
}

stop_wine_session() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
  if [ -n "$XVFB_LOG" ]; then rm -f "$XVFB_LOG"; fi
}
