#!/usr/bin/env bash
# Runs every fuzz target briefly: each one first over all its seeds
# (fuzz/seeds/<name>/ and what fuzz/seeds-<name>.sh generates), then for
# FUZZ_SMOKE_SECONDS (5) more of fuzzing. Fails when a target of
# fuzz/fuzz-*.cpp is missing from the build tree, or when one reports a crash,
# a leak, a sanitizer finding, an out-of-memory or an input slower than
# FUZZ_TIMEOUT seconds (60). Every target runs even after one failed; the
# log of each failure and its reproducer are named at the end.
#
# Usage: fuzz/smoke.sh FUZZ_BUILD_DIR   (a tree configured with MARLUNE_FUZZ=ON,
# such as build/fuzz; the targets are FUZZ_BUILD_DIR/fuzz/fuzz-<name>)
set -uo pipefail
if [ $# -ne 1 ] || [ ! -d "$1" ]; then
  echo "usage: $0 FUZZ_BUILD_DIR" >&2
  exit 2
fi
build="$(cd "$1" && pwd)"
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${FUZZ_SMOKE_SECONDS:-5}"
timeout="${FUZZ_TIMEOUT:-60}"
work="$build/fuzz-smoke"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1:suppressions=$root/tests/ubsan.supp}"

rm -rf "$work"
mkdir -p "$work"
failed=()
for source in "$root"/fuzz/fuzz-*.cpp; do
  target="$(basename "$source" .cpp)"
  name="${target#fuzz-}"
  binary="$build/fuzz/$target"
  if [ ! -x "$binary" ]; then
    echo "$target: missing from $build/fuzz"
    failed+=("$target (not built)")
    continue
  fi
  dir="$work/$name"
  mkdir -p "$dir/corpus" "$dir/seeds" "$dir/artifacts"
  if [ -x "$root/fuzz/seeds-$name.sh" ] && ! "$root/fuzz/seeds-$name.sh" "$dir/seeds" >"$dir/seeds.log" 2>&1; then
    echo "$target: its seed script failed ($dir/seeds.log)"
    failed+=("$target (seeds)")
    continue
  fi
  seeds=("$dir/seeds")
  [ -d "$root/fuzz/seeds/$name" ] && seeds+=("$root/fuzz/seeds/$name")
  start=$SECONDS
  # The first folder takes the inputs found; the seeds are only read.
  if "$binary" -max_total_time="$seconds" -timeout="$timeout" -artifact_prefix="$dir/artifacts/" \
    "$dir/corpus" "${seeds[@]}" >"$dir/log" 2>&1; then
    echo "$target: ok ($(find "${seeds[@]}" -type f | wc -l) seeds, $((SECONDS - start)) s)"
  else
    echo "$target: FAILED after $((SECONDS - start)) s; the end of $dir/log:"
    tail -n 30 "$dir/log" | sed 's/^/    /'
    failed+=("$target ($dir/log; reproducer in $dir/artifacts/)")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz smoke failed:"
  printf '  %s\n' "${failed[@]}"
  exit 1
fi
echo "fuzz smoke: every target passed"
