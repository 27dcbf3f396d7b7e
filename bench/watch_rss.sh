#!/usr/bin/env bash
# Resident memory of a long watch: `deal-harvester-cli watch deals --every 1` on all four
# channels against a marketplace whose offer shifts at every request of a list page
# (--shift-every 1: about one item in five new each round, others cheaper), so that the watch's
# memory of what it printed keeps taking new items and, past its bound, forgets the oldest.
# Prints the resident set (VmRSS) and the rows printed so far every STEP rounds, then ends the
# watch with SIGTERM and checks that it exited 0. Slow (a round a second): not part of the tests.
# Usage: bench/watch_rss.sh [rounds] [step]   (default 300 rounds, a line every 30; build first)
#   DH_BUILD=build-bench bench/watch_rss.sh   uses another build directory.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/build_dir.sh
source scripts/lib/market.sh
build=${DH_BUILD:-$(build_dir default)}
rounds=${1:-300}
step=${2:-30}
dir=$(mktemp -d)
at_exit rm -rf "$dir"
market_start "$build/sample-market" --shift-every 1
unset no_proxy NO_PROXY
export http_proxy=$market_proxy

"$build/deal-harvester-cli" watch deals --every 1 >"$dir/rows" 2>"$dir/log" &
watch=$!
next=$step
done_rounds=0
while [ "$done_rounds" -lt "$rounds" ]; do
  sleep 0.2
  if ! kill -0 "$watch" 2>/dev/null; then
    echo "the watch ended by itself" >&2
    tail -3 "$dir/log" >&2
    exit 1
  fi
  done_rounds=$(grep -c '特价列表获取完毕!$' "$dir/log" || true)
  if [ "$done_rounds" -ge "$next" ]; then
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$watch/status")
    echo "round $done_rounds: VmRSS $((rss / 1024)) MiB ($rss kB), rows printed $(wc -l <"$dir/rows")"
    next=$((next + step))
  fi
done
kill -TERM "$watch"
status=0
wait "$watch" || status=$?
if [ "$status" -ne 0 ]; then
  echo "the watch exited $status after SIGTERM" >&2
  exit 1
fi
