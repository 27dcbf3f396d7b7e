#!/usr/bin/env bash
# Peak resident memory and wall time of the CLI on the fifteen categories of 年末清仓夜场 against
# a clearance feed that announces and holds PAGES pages of RECORDS records for every category
# (by default 500 x 2,000: 15,000,000 plausible items, as many as the readers' bounds let a feed
# give). Checks that the run ended with its closing entries, that every category total is
# PAGES x RECORDS, and that the list held at most its cap; prints the figures.
# Usage: bench/list_cap_rss.sh [pages] [records]   (build first: scripts/setup)
#   DH_BUILD=build-bench bench/list_cap_rss.sh   uses another build directory;
#   DH_CLI=path/to/deal-harvester-cli bench/list_cap_rss.sh   another CLI (an older one, say).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/build_dir.sh
source scripts/lib/market.sh
build=${DH_BUILD:-$(build_dir default)}
pages=${1:-500}
records=${2:-2000}
dir=$(mktemp -d)
at_exit rm -rf "$dir"
market_start "$build/sample-market" --feed-pages "$pages" --feed-records "$records"
unset no_proxy NO_PROXY
export http_proxy=$market_proxy

categories=居家床品,个人护理,洗护清洁,都市型男,流行男鞋,零食特产,冲饮茶艺,粮油干货,水产蔬果,纯粮酿造,滋补佳品,舒适内衣,鲜花绿植,教育培训,家有爱宠
/usr/bin/time -f '%e %M' -o "$dir/time" "${DH_CLI:-$build/deal-harvester-cli}" clearance 年末清仓夜场 \
  --categories "$categories" >"$dir/rows" 2>"$dir/log"
read -r seconds peak_kb <"$dir/time"
rows=$(wc -l <"$dir/rows")

status=0
total=$((pages * records))
totals=$(grep -c "全部获得${total}个商品\$" "$dir/log" || true)
if [ "$totals" -ne 15 ]; then
  echo "expected 15 category totals of $total, found $totals" >&2
  status=1
fi
if ! tail -1 "$dir/log" | grep -q "一共获得商品\[${rows}\]个\$"; then
  echo "the closing entry is not the last, or does not count the $rows rows listed" >&2
  tail -3 "$dir/log" >&2
  status=1
fi
if [ "$rows" -gt 500000 ]; then  # kMaxListRows
  echo "$rows rows listed, more than the cap" >&2
  status=1
fi
notices=$(grep -c "列表已满" "$dir/log" || true)
echo "categories 15 x ${pages} pages x ${records} records: rows listed ${rows}," \
  "list-full notices ${notices}, wall ${seconds} s, peak RSS $((peak_kb / 1024)) MiB"
exit $status
