# Sourced: starts a private Xvfb display for the rest of the calling script,
# exports DISPLAY, and stops the server when the script exits.

start_private_display() {
  local numberFile
  numberFile=$(mktemp)
  # -displayfd lets the server pick a free display number itself.
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x800x24 3>"$numberFile" >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'stop_private_display' EXIT
  for _ in $(seq 400); do
    [ -s "$numberFile" ] && break
    sleep 0.05
  done
  if [ ! -s "$numberFile" ]; then
    echo "could not start Xvfb" >&2
    rm -f "$numberFile"
    return 1
  fi
  export DISPLAY=":$(tr -d '\n' <"$numberFile")"
  rm -f "$numberFile"
}

# Starts openbox on that display and waits until it has taken over.
start_window_manager() {
  openbox --sm-disable >/dev/null 2>&1 &
  openbox_pid=$!
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  echo "openbox did not start" >&2
  return 1
}

stop_private_display() {
  [ -n "${openbox_pid:-}" ] && kill "$openbox_pid" 2>/dev/null && wait "$openbox_pid" 2>/dev/null
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  openbox_pid=
  xvfb_pid=
  return 0
}
