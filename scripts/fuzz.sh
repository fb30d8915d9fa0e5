#!/bin/sh
# Runs each fuzz target of build/fuzz from its seed corpus in tests/fuzz/corpus.
#   scripts/fuzz.sh SECONDS        each target that long; what it finds new stays in build/fuzz/corpus
#   scripts/fuzz.sh SECONDS SEED   the same run each time: a fixed seed and a fresh corpus
# A broken rule, a crash or a hang fails the run; the input is kept as
# build/fuzz/TARGET-crash-... (or -timeout-...) and its report in build/fuzz/TARGET.log.
set -e
seconds=$1
seed=$2
dir=build/fuzz
for target in tail batch memory; do
  if [ -n "$seed" ]; then
    work=$dir/short/$target
    rm -rf "$work"
    flags="-seed=$seed"
  else
    work=$dir/corpus/$target
    flags=""
  fi
  mkdir -p "$work"
  log=$dir/$target.log
  if ! "$dir/${target}_fuzz" $flags -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$dir/$target-" "$work" "tests/fuzz/corpus/$target" >"$log" 2>&1; then
    grep -A3 -E "broken rule|ERROR:|runtime error" "$log" | head -20
    echo "fuzz $target: a finding, kept in $dir/$target-*; the whole report is $log"
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  echo "fuzz $target: $runs runs in ${seconds} s ($rate a second), nothing found"
done
