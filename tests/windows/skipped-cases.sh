#!/usr/bin/env bash
# skipped-cases.sh WINDOWS_BUILD
# Under Wine each test program is one ctest test, which ctest reports as
# passed even when some of its cases skipped. This prints, from the last
# ctest run's log, how many cases each program passed and skipped, and the
# name of each skipped case.
set -euo pipefail
log="$1/Testing/Temporary/LastTest.log"
[ -f "$log" ] || { echo "no ctest log at $log"; exit 1; }
awk '
  /^[0-9]+\/[0-9]+ Testing: / { program = $3; if (!(program in seen)) { seen[program] = 1; order[++n] = program } }
  /^\[  PASSED  \] [0-9]+ test/ { passed[program] = $4 }
  /^\[  SKIPPED \] [0-9]+ test/ { skipped[program] = $4 }
  /^\[  SKIPPED \] [A-Za-z_]/ { if (!(program SUBSEP $4 in named)) { named[program SUBSEP $4] = 1; list[program] = list[program] "    " $4 "\n" } }
  END {
    for (i = 1; i <= n; ++i) {
      p = order[i]
      if (!(p in passed)) continue
      printf "%s: %d cases passed, %d skipped\n", p, passed[p], skipped[p] + 0
      printf "%s", list[p]
    }
  }' "$log"
