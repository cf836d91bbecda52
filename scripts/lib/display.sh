# Sourced by the scripts that need an X display; sets DISPLAY and takes the script's EXIT trap.
# Without a usable display, an Xvfb of our own: it picks a free display number itself and writes it
# to a pipe once it listens, so no number is guessed and none is taken from under another server.
# It does not reset when its last client leaves (a test connecting meanwhile would find no display),
# and it stops when the script ends.
xvfb_pid=""
xvfb_scratch=$(mktemp -d)
stop_xvfb() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$xvfb_scratch"
}
trap stop_xvfb EXIT
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  mkfifo "$xvfb_scratch/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$xvfb_scratch/display" >"$xvfb_scratch/xvfb.log" 2>&1 &
  xvfb_pid=$!
  number=""
  read -r -t 20 number <"$xvfb_scratch/display" || true
  if ! [[ "$number" =~ ^[0-9]+$ ]] || ! kill -0 "$xvfb_pid" 2>/dev/null || ! DISPLAY=":$number" xdpyinfo >/dev/null 2>&1; then
    echo "$(basename "$0"): Xvfb did not start:" >&2
    cat "$xvfb_scratch/xvfb.log" >&2
    exit 1
  fi
  export DISPLAY=":$number"
  echo "Xvfb on $DISPLAY"
fi
