#!/usr/bin/env bash
# scripts/lib/market.sh against marketplaces that start and ones that do not: a script that
# starts one gets its port and leaves no process and no folder behind; one that cannot start ends
# the script with status 1, a message and what the marketplace wrote.
# Usage: market_start_test.sh SAMPLE_MARKET
set -euo pipefail
market=${1:?usage: market_start_test.sh SAMPLE_MARKET}
library=$(cd "$(dirname "$0")/../../scripts/lib" && pwd)/market.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A stand-in that never gives a port; its pid tells whether it was stopped.
printf '#!/bin/sh\necho $$ >"%s/silent.pid"\necho listening soon\nexec sleep 30\n' "$work" >"$work/silent"
chmod +x "$work/silent"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# run_script [ENV=VALUE...] -- PROGRAM [switches...]: a script that sources the library, starts
# PROGRAM with market_wait 1 and prints what it got; sets status, out and err.
run_script() {
  local env=()
  while [ "$1" != -- ]; do env+=("$1"); shift; done
  shift
  status=0
  # shellcheck disable=SC2016  # expanded by the script, not here
  env "${env[@]}" library="$library" bash -c 'set -euo pipefail
    source "$library"
    market_wait=1
    market_start "$@"
    echo "$market_pid $market_dir $market_proxy"' a-script "$@" >"$work/out" 2>"$work/err" || status=$?
  out=$(<"$work/out")
  err=$(<"$work/err")
}

# A marketplace that starts: a port, and after the script nothing left of it.
run_script -- "$market" --seed 7
read -r pid dir proxy <<<"$out"
[ "$status" = 0 ] || fail "a good start ended with $status: $err"
[[ "$proxy" =~ ^http://127\.0\.0\.1:[0-9]+$ ]] || fail "proxy '$proxy'"
kill -0 "$pid" 2>/dev/null && { fail "the marketplace $pid runs on after its script"; kill "$pid"; }
[ -e "$dir" ] && fail "its folder $dir is left behind"

# Marketplaces that do not start: status 1, the message, then what the program wrote.
cases=(
  # name | the message says | the program wrote | the call
  "a switch it refuses|ended with status |sample-market: |-- $market --no-such-switch"
  "a log it cannot open|ended with status |cannot open the log|-- $market --log $work/no/such/log"
  "a program that is not there|ended with status 127|No such file|-- $work/not-there"
  "the stand-in of DH_SAMPLE_MARKET|$work/not-there ended|No such file|DH_SAMPLE_MARKET=$work/not-there -- $market"
  "no port in time|gave no port within 1 s|listening soon|-- $work/silent"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name message output call <<<"$row"
  # shellcheck disable=SC2086  # the call's words are split on purpose
  run_script $call
  [ "$status" = 1 ] || fail "$name: status $status"
  [ -z "$out" ] || fail "$name: the script went on: $out"
  head -1 <<<"$err" | grep -q -F "a-script: the sample marketplace did not start: " ||
    fail "$name: first line: $err"
  head -1 <<<"$err" | grep -q -F "$message" || fail "$name: '$message' not in: $err"
  tail -n +2 <<<"$err" | grep -q -F "$output" || fail "$name: '$output' not after the message: $err"
done
silent=$(<"$work/silent.pid")
kill -0 "$silent" 2>/dev/null && { fail "the silent stand-in $silent runs on"; kill "$silent"; }

[ "$failures" = 0 ] && echo "market_start: all cases pass"
exit $((failures > 0))
