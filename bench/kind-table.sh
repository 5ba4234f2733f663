#!/usr/bin/env bash
# Every kind alone as a share of one core, pinned to the core given, median of
# five repetitions, as a Markdown table with each kind's goal.
#   bench/kind-table.sh <core> [benchmark program] [extra benchmark arguments...]
set -euo pipefail
if [[ $# -lt 1 ]]; then
    echo "usage: $0 <core> [benchmark program] [benchmark arguments...]" >&2
    exit 2
fi
core="$1"
shift
program="${1:-build-bench/bench/qorbit_bench}"
[[ $# -gt 0 ]] && shift
json="$(mktemp)"
trap 'rm -f "$json"' EXIT
taskset -c "$core" "$program" --benchmark_filter='^BM_KindShare/' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=json "$@" > "$json"
python3 - "$json" <<'PY'
import json, sys

rows = []
for b in json.load (open (sys.argv[1]))["benchmarks"]:
    if b.get ("aggregate_name") != "median":
        continue
    _, kind, power = b["run_name"].split ("/")
    rows.append ((int (kind), b.get ("label", ""), power, b["core_pct"], b["goal_pct"]))
print ("| id | name | power | % of a core | goal | within goal |")
print ("|---:|---|---|---:|---:|---|")
for kind, name, power, share, goal in sorted (rows, key=lambda r: (r[0], int (r[2][:-1]))):
    within = "-" if goal < 0 else ("yes" if share <= goal else "no")
    print (f"| {kind} | {name} | {power} | {share:.2f} | {'-' if goal < 0 else f'{goal:g}'} | {within} |")
PY
