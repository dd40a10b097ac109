#!/usr/bin/env bash
# Runs every fuzz target briefly: each one first over all its seeds
# (fuzz/seeds/<name>/ and what fuzz/seeds-<name>.sh generates), then for
# FUZZ_SMOKE_SECONDS (5) more of fuzzing. Of the seeds a script generates
# (whole corpus documents for convert and export, which take many seconds each
# under the sanitizers) the FUZZ_SMOKE_SEEDS (12) smallest are run. Fails when a target of
# fuzz/fuzz-*.cpp is missing from the build tree, or when one reports a crash,
# a leak, a sanitizer finding, an out-of-memory or an input slower than
# FUZZ_TIMEOUT seconds (60). Targets run side by side, FUZZ_SMOKE_JOBS (4) at
# a time; every target runs even after one failed, and the log of each failure
# and its reproducer are named at the end.
#
# Usage: fuzz/smoke.sh FUZZ_BUILD_DIR   (a tree configured with MARLUNE_FUZZ=ON,
# such as build/dev; the targets are FUZZ_BUILD_DIR/fuzz/fuzz-<name>)
set -uo pipefail
if [ $# -ne 1 ] || [ ! -d "$1" ]; then
  echo "usage: $0 FUZZ_BUILD_DIR" >&2
  exit 2
fi
build="$(cd "$1" && pwd)"
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${FUZZ_SMOKE_SECONDS:-5}"
timeout="${FUZZ_TIMEOUT:-60}"
jobs="${FUZZ_SMOKE_JOBS:-4}"
most="${FUZZ_SMOKE_SEEDS:-12}"
work="$build/fuzz-smoke"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1:suppressions=$root/tests/ubsan.supp}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp}"

# smoke NAME: runs one target; its verdict goes to $work/NAME/result (one
# line, "ok ..." or what failed) and its libFuzzer output to $work/NAME/log.
smoke() {
  local name="$1" target="fuzz-$1" dir="$work/$1"
  local binary="$build/fuzz/$target"
  mkdir -p "$dir/corpus" "$dir/seeds" "$dir/artifacts"
  if [ ! -x "$binary" ]; then
    echo "not built: missing from $build/fuzz" >"$dir/result"
    return
  fi
  if [ -x "$root/fuzz/seeds-$name.sh" ]; then
    mkdir -p "$dir/generated"
    if ! "$root/fuzz/seeds-$name.sh" "$dir/generated" >"$dir/seeds.log" 2>&1; then
      echo "its seed script failed ($dir/seeds.log)" >"$dir/result"
      return
    fi
    find "$dir/generated" -type f -printf '%s %p\n' | sort -n | head -n "$most" | cut -d' ' -f2- |
      while read -r seed; do cp "$seed" "$dir/seeds/"; done
  fi
  local seeds=("$dir/seeds")
  [ -d "$root/fuzz/seeds/$name" ] && seeds+=("$root/fuzz/seeds/$name")
  local start=$SECONDS
  # The first folder takes the inputs found; the seeds are only read.
  if "$binary" -max_total_time="$seconds" -timeout="$timeout" -artifact_prefix="$dir/artifacts/" \
    "$dir/corpus" "${seeds[@]}" >"$dir/log" 2>&1; then
    echo "ok ($(find "${seeds[@]}" -type f | wc -l) seeds, $((SECONDS - start)) s)" >"$dir/result"
  else
    echo "FAILED after $((SECONDS - start)) s ($dir/log; reproducer in $dir/artifacts/)" >"$dir/result"
  fi
}

rm -rf "$work"
mkdir -p "$work"
names=()
for source in "$root"/fuzz/fuzz-*.cpp; do
  name="$(basename "$source" .cpp)"
  names+=("${name#fuzz-}")
done
for name in "${names[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  smoke "$name" &
done
wait

failed=()
for name in "${names[@]}"; do
  result="$(cat "$work/$name/result" 2>/dev/null || echo "FAILED: no verdict")"
  echo "fuzz-$name: $result"
  case "$result" in
    ok*) ;;
    *)
      [ -f "$work/$name/log" ] && tail -n 30 "$work/$name/log" | sed 's/^/    /'
      failed+=("fuzz-$name")
      ;;
  esac
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz smoke failed: ${failed[*]}"
  exit 1
fi
echo "fuzz smoke: every target passed"
