#!/usr/bin/env bash
# Times the export benchmark side by side with its peer (../shared/peers/reportlab_list.py, a ReportLab
# canvas script that draws the same pages): whole-process wall time of alternating runs, both
# medians and their ratio; then the export time against zlib's own time for the same page
# contents (the benchmark's --deflate-floor), and peak memory at 10,000 rows and at ROWS.
#   bench/compare-export.sh [PAIRS (5)] [ROWS (100000)]
# Builds nothing (run scripts/build.sh first); installs Debian's python3-reportlab for the peer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bench="$root/build/bench/bench_report_export"
peer="$root/../shared/peers/reportlab_list.py"
pairs=${1:-5}
rows=${2:-100000}

[ -x "$bench" ] || { echo "$bench is missing: run scripts/build.sh first" >&2; exit 1; }
if ! /usr/bin/python3 -c 'import reportlab' 2>/dev/null; then
    sudo=; [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get install -y -q python3-reportlab >/dev/null
fi
locale -a | grep -qix 'pt_BR.utf8' || { echo "the pt_BR.UTF-8 locale is missing" >&2; exit 1; }
export LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8 TZ=${TZ:-America/Sao_Paulo} QT_QPA_PLATFORM=offscreen

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Wall seconds of one run of the command; its output goes to $out/log.
wall() {
    local start=$EPOCHREALTIME
    "$@" >"$out/log" 2>&1 || { cat "$out/log" >&2; exit 1; }
    awk -v a="${start/,/.}" -v b="${EPOCHREALTIME/,/.}" 'BEGIN { printf "%.3f\n", b - a }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
# The number after `label` in the last log, with '.' as decimal point.
field() { grep -o "$1 [0-9.,]*" "$out/log" | tail -1 | awk '{ gsub(",", ".", $NF); print $NF }'; }

echo "$rows rows, $pairs pairs, LANG=$LANG TZ=$TZ"
for i in $(seq "$pairs"); do
    engine=$(wall "$bench" "$rows" "$out")
    other=$(wall /usr/bin/python3 "$peer" "$rows" "$out/peer.pdf")
    echo "$engine" >>"$out/engine"
    echo "$other" >>"$out/peer"
    echo "pair $i: engine $engine s, peer $other s"
done
engine=$(median <"$out/engine")
other=$(median <"$out/peer")
awk -v e="$engine" -v p="$other" 'BEGIN { printf "median wall time: engine %.3f s, peer %.3f s, peer / engine %.1f\n", e, p, p / e }'

for i in $(seq "$pairs"); do
    wall "$bench" "$rows" "$out" --deflate-floor >/dev/null
    field "pages in" >>"$out/export"
    field "deflate floor" >>"$out/floor"
done
export_s=$(median <"$out/export")
floor_s=$(median <"$out/floor")
awk -v e="$export_s" -v f="$floor_s" 'BEGIN { printf "median export %.3f s, zlib alone on the same contents %.3f s, export / zlib %.2f\n", e, f, e / f }'

for n in 10000 "$rows"; do
    wall "$bench" "$n" "$out" >/dev/null
    peak=$(field "peak memory")
    alone=$(field "rows alone")
    echo "peak memory at $n rows: $peak KB, $((peak - alone)) KB above the rows alone"
done
