#!/usr/bin/env bash
# Wall time of a deal run of the CLI on loopback, beside curl fetching the same addresses one
# after another through the same proxy; prints the ratio. The pages come from the sample
# marketplace once, untimed; the timed runs fetch them from bench/static_pages_server, which
# answers every request from memory, so that the server's own work is not what is measured.
# Usage: bench/harvest_vs_curl.sh [all|九块邮] [repeats]   (build first: scripts/setup)
#   DH_BUILD=build-bench bench/harvest_vs_curl.sh all 11   uses another build directory.
#
# Fairness: the CLI runs in one process and opens one connection per page; curl runs in one
# process too, as HTTP/1.0, with every address on one command line. It could reuse a
# connection, but the marketplace answers every request with "Connection: close", so it opens
# one per address as well (checked below with curl -v before any timing). One untimed run of
# each comes first, so the marketplace has built and cached every page before the clock runs.
# Runs of the two alternate, so a load that comes and goes hits both alike. A third run in each
# round times the CLI on the same pages with no item in them: what fetching alone costs it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/build_dir.sh
source scripts/lib/market.sh
build=${DH_BUILD:-$(build_dir default)}
which=${1:-all}
repeats=${2:-11}
dir=$(mktemp -d)
at_exit rm -rf "$dir"
servers=()
stop_servers() {
  ((${#servers[@]} == 0)) || { kill "${servers[@]}"; wait "${servers[@]}"; } 2>/dev/null
}
at_exit stop_servers
market_start "$build/sample-market" --log "$dir/requests"
unset no_proxy NO_PROXY
export http_proxy=$market_proxy

urls=()
for p in $(seq 9); do urls+=("http://nine.market.example/d/jiu?&u=jiu/all/$p"); done
channels=(--channels 九块邮)
if [ "$which" = all ]; then
  channels=()
  for p in $(seq 19); do
    urls+=("http://groupbuy.market.example/tg/today_items.htm?&stype=newest&reverse=down&page=$p")
  done
  for p in $(seq 9); do urls+=("http://discountshop.market.example/d/index?u=index/all/all/$p"); done
  urls+=("http://daily.market.example/ten.htm" "http://daily.market.example/ten/fuyou.htm")
fi
curl_args=()
for u in "${urls[@]}"; do curl_args+=(-o /dev/null "$u"); done

# The untimed runs: the CLI must ask for exactly our addresses, and curl must open a new
# connection for every one of them.
"$build/deal-harvester-cli" deals "${channels[@]}" >"$dir/rows" 2>/dev/null
cut -f2 "$dir/requests" >"$dir/cli-urls"
if ! printf '%s\n' "${urls[@]}" | cmp -s - "$dir/cli-urls"; then
  echo "the CLI asked for other addresses than curl will:" >&2
  printf '%s\n' "${urls[@]}" | diff - "$dir/cli-urls" >&2 || true
  exit 1
fi
# Every page once from the marketplace into a folder, then the static server over them.
mkdir "$dir/pages"
: >"$dir/pages/index"
i=0
for u in "${urls[@]}"; do
  i=$((i + 1))
  curl -s -0 -o "$dir/pages/$i" "$u"
  printf '%s\t%s\n' "$u" "$i" >>"$dir/pages/index"
done
market_stop
"$build/bench/static_pages_server" "$dir/pages/index" "$dir/static-port" &
servers+=($!)
# The floor: the same pages with every '<' turned into '[', served by a second static server.
# The CLI then fetches exactly as many bytes, scans each page once for its first marker and
# finds no item, so its time is what fetching costs it, beside curl's.
mkdir "$dir/blank"
cp "$dir/pages/index" "$dir/blank/index"
for f in "$dir"/pages/[0-9]*; do tr '<' '[' <"$f" >"$dir/blank/${f##*/}"; done
"$build/bench/static_pages_server" "$dir/blank/index" "$dir/blank-port" &
servers+=($!)
for _ in $(seq 100); do [ -s "$dir/static-port" ] && [ -s "$dir/blank-port" ] && break; sleep 0.05; done
blank_proxy="http://127.0.0.1:$(cat "$dir/blank-port")"
export http_proxy="http://127.0.0.1:$(cat "$dir/static-port")"
"$build/deal-harvester-cli" deals "${channels[@]}" >"$dir/static-rows" 2>/dev/null
if ! cmp -s "$dir/rows" "$dir/static-rows"; then
  echo "the CLI read other rows from the static server than from the marketplace" >&2
  exit 1
fi

connections=$(curl -v -s -0 "${curl_args[@]}" 2>&1 | grep -c '^\* Connected to' || true)
reused=$(curl -v -s -0 "${curl_args[@]}" 2>&1 | grep -ci 're-using existing connection' || true)

# Microseconds from bash itself: a clock read by a forked `date` would add its own start-up to
# every interval, which shrinks the ratio.
now() { local t=$EPOCHREALTIME; now_us=${t/[.,]/}; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
load=$(cut -d' ' -f1-3 /proc/loadavg)
: >"$dir/cli-us"
: >"$dir/curl-us"
: >"$dir/floor-us"
for _ in $(seq "$repeats"); do
  now; t0=$now_us
  "$build/deal-harvester-cli" deals "${channels[@]}" >/dev/null 2>&1
  now; t1=$now_us
  curl -s -0 "${curl_args[@]}"
  now; t2=$now_us
  http_proxy=$blank_proxy "$build/deal-harvester-cli" deals "${channels[@]}" >/dev/null 2>&1
  now; t3=$now_us
  echo $((t1 - t0)) >>"$dir/cli-us"
  echo $((t2 - t1)) >>"$dir/curl-us"
  echo $((t3 - t2)) >>"$dir/floor-us"
done
cli_us=$(median <"$dir/cli-us")
curl_us=$(median <"$dir/curl-us")
echo "load average before the runs: $load"
echo "pages: ${#urls[@]}, rows: $(wc -l <"$dir/rows")"
echo "curl connections: $connections opened, $reused reused"
echo "deal-harvester-cli: ${cli_us} us (median of $repeats; all: $(sort -n "$dir/cli-us" | xargs))"
echo "curl one after another: ${curl_us} us (median of $repeats; all: $(sort -n "$dir/curl-us" | xargs))"
awk -v a="$cli_us" -v b="$curl_us" 'BEGIN { printf "ratio cli/curl: %.2f (budget 1.15)\n", a / b }'
# Each run beside the curl run right after it: on a machine whose load comes and goes, the
# median of these ratios is the steadier figure.
pair_ratio=$(paste "$dir/cli-us" "$dir/curl-us" | awk '{ printf "%.4f\n", $1 / $2 }' | median)
echo "median of the $repeats paired ratios: $pair_ratio"
floor_us=$(median <"$dir/floor-us")
echo "deal-harvester-cli on the same pages with no item in them (fetching only): ${floor_us} us"
awk -v a="$floor_us" -v b="$curl_us" 'BEGIN { printf "floor ratio cli/curl: %.2f\n", a / b }'
