#!/usr/bin/env bash
# Builds the libFuzzer targets (the `fuzz` preset: clang, AddressSanitizer and
# UBSan) and runs one or all of them.
#
#   scripts/fuzz.sh [TARGET] [SECONDS | corpus | LIBFUZZER-FLAGS...]
#
#   TARGET    form_file, play, or all (the default)
#   SECONDS   how long each target runs (default 60)
#   corpus    run each seed of the repository once, without mutating
#   flags     passed to libFuzzer as they are, e.g. -runs=20000 -seed=1
#
# Examples:
#   scripts/fuzz.sh form_file 600          ten minutes on the form-file reader
#   scripts/fuzz.sh play -runs=20000       a fixed number of executions
#   scripts/fuzz.sh all corpus             the seeds only
#
# The seeds (fuzz/corpus/TARGET) are only read; what the fuzzer learns goes to
# build/fuzz/corpus/TARGET and is reused by the next run. Findings go to
# build/fuzz/findings/TARGET; the exit status is non-zero after a finding.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

target="${1:-all}"
shift || true
case "$target" in
  form_file | play) targets=("$target") ;;
  all) targets=(form_file play) ;;
  *)
    echo "usage: scripts/fuzz.sh [form_file|play|all] [SECONDS|corpus|LIBFUZZER-FLAGS...]" >&2
    exit 2
    ;;
esac

mode=time
seconds=60
flags=()
if [ $# -eq 1 ] && [[ "$1" =~ ^[0-9]+$ ]]; then
  seconds="$1"
elif [ $# -eq 1 ] && [ "$1" = corpus ]; then
  mode=corpus
elif [ $# -gt 0 ]; then
  mode=flags
  flags=("$@")
fi

export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-$(command -v ccache || true)}"
[ -f build/fuzz/CMakeCache.txt ] || cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# A sanitizer report (undefined behaviour too: the build does not recover)
# stops the run with the stack; libFuzzer counts leaks as findings.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

status=0
for t in "${targets[@]}"; do
  binary="$root/build/fuzz/fuzz/fuzz_$t"
  seeds="$root/fuzz/corpus/$t"
  work="$root/build/fuzz/corpus/$t"
  findings="$root/build/fuzz/findings/$t"
  mkdir -p "$work" "$findings"
  common=(-dict="$root/fuzz/$t.dict" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$findings/"
          -print_final_stats=1)
  echo "== fuzz_$t ($mode)"
  case "$mode" in
    corpus) "$binary" -timeout=10 -artifact_prefix="$findings/" "$seeds"/* || status=1 ;;
    time) "$binary" "${common[@]}" -max_total_time="$seconds" "$work" "$seeds" || status=1 ;;
    flags) "$binary" "${common[@]}" "${flags[@]}" "$work" "$seeds" || status=1 ;;
  esac
done
if [ "$status" -ne 0 ]; then
  echo "fuzz: a target found a fault; its input is in build/fuzz/findings/" >&2
fi
exit "$status"
