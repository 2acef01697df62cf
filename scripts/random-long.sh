#!/usr/bin/env bash
# Long runs of the randomized test on fixed seeds, two at a time. The seeds
# and the number of actions are ones on which it once found a fault (the
# change processing calling itself without end), so a return of that fault
# shows here.
#   scripts/random-long.sh [BUILD_DIR [ACTIONS]]     default: build/dev, 3000000
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/dev}"
actions="${2:-3000000}"
test="$PWD/$build/tests/random/vektext_random_test"
[ -x "$test" ] || { echo "no $test: build first (scripts/test.sh)" >&2; exit 1; }
log="$build/random-long"
mkdir -p "$log"
status=0
run() {
  local seed=$1
  mkdir -p "$log/seed-$seed"  # a failure writes its replay script into the working directory
  if (cd "$log/seed-$seed" && VEKTEXT_RANDOM_SEED=$seed VEKTEXT_RANDOM_ACTIONS=$actions "$test") \
      >"$log/seed-$seed.log" 2>&1; then
    echo "seed $seed: $actions actions, no failure"
  else
    echo "seed $seed: FAILED (see $log/seed-$seed.log and $log/seed-$seed/random_failure.play)"
    return 1
  fi
}
for pair in "4 8" "15 20"; do
  pids=()
  for seed in $pair; do run "$seed" & pids+=($!); done
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
done
exit $status
