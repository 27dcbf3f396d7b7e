# shellcheck shell=bash
# The sample marketplace of a script: started on a free loopback port, stopped when the script
# ends.
#   market_start PROGRAM [switches...]
#       starts PROGRAM (a sample-market) with --port 0, a port file and the switches, and waits
#       for its port: sets market_port and market_proxy (http://127.0.0.1:PORT). If it ends
#       before giving its port, or gives none within market_wait seconds (10), the script ends
#       with status 1 and says so on stderr, followed by what the marketplace wrote.
#   market_stop
#       stops it (the end of the script does too).
# DH_SAMPLE_MARKET, when set, is the program started instead of PROGRAM (a stand-in that fails,
# say, to see a script end as it should).
# shellcheck source=SCRIPTDIR/at_exit.sh
source "$(dirname "${BASH_SOURCE[0]}")/at_exit.sh"

market_wait=10
market_pid=""
market_dir=""

# shellcheck disable=SC2034  # market_port and market_proxy are the scripts' to read
market_start() {
  local program=${DH_SAMPLE_MARKET:-$1}
  shift
  market_dir=$(mktemp -d)
  at_exit market_stop
  "$program" --port 0 --port-file "$market_dir/port" "$@" >"$market_dir/output" 2>&1 &
  market_pid=$!
  local polls=$((market_wait * 20)) status
  until [ -s "$market_dir/port" ]; do
    if ! kill -0 "$market_pid" 2>/dev/null; then
      status=0
      wait "$market_pid" || status=$?
      market_pid=""
      market_fail "$program ended with status $status before it gave its port"
    fi
    ((polls-- > 0)) || market_fail "$program gave no port within $market_wait s"
    sleep 0.05
  done
  market_port=$(<"$market_dir/port")
  market_proxy="http://127.0.0.1:$market_port"
}

market_fail() {
  echo "${0##*/}: the sample marketplace did not start: $1" >&2
  cat "$market_dir/output" >&2
  exit 1
}

market_stop() {
  if [ -n "$market_pid" ]; then
    kill "$market_pid" 2>/dev/null || true
    wait "$market_pid" 2>/dev/null || true
    market_pid=""
  fi
  rm -rf "$market_dir"
}
