#!/usr/bin/env bash
# compare-with-linux.sh LINUX_BUILD WINDOWS_BUILD [CASES_FOLDER]
# The PDFs that marlune.dll writes under Wine against the ones the Linux
# library writes from the same template, data and fonts: they must be the same
# bytes. The PDF carries no date and its file identifier is a digest of its
# content, so nothing but the conversion itself can tell them apart.
#   - examples/fatura: the Windows host test's çıktı-ĞÜŞİÖÇ.pdf;
#   - every case of CASES_FOLDER (the acceptance folder) that has data, each
#     run with the case folder as the current directory so that its picture
#     file names resolve as on Linux.
# When two PDFs differ, the objects that differ are listed (needs qpdf).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
linux=$(cd "$1" && pwd)
windows=$(cd "$2" && pwd)
cases=${3:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0

# same NAME LINUX_PDF WINDOWS_PDF
same() {
  if cmp -s "$2" "$3"; then
    echo "PASS $1: the Windows DLL and the Linux library wrote the same $(stat -c %s "$3") bytes"
    return
  fi
  echo "FAIL $1: the PDFs differ"
  failed=1
  if command -v qpdf >/dev/null; then
    qpdf --qdf --object-streams=disable "$2" "$scratch/linux.qdf" || true
    qpdf --qdf --object-streams=disable "$3" "$scratch/windows.qdf" || true
    diff "$scratch/linux.qdf" "$scratch/windows.qdf" | head -60 || true
  fi
}

"$linux/tools/marlune-pdf" "$root/examples/fatura.docx" "$root/examples/fatura.json" "$scratch/fatura-linux.pdf" >/dev/null
same examples/fatura "$scratch/fatura-linux.pdf" "$windows/tests/windows/out/çıktı-ĞÜŞİÖÇ.pdf"

if [ -n "$cases" ]; then
  for data in "$cases"/*.json; do
    name=$(basename "$data" .json)
    case $name in *.expect) continue ;; esac
    [ -f "$cases/$name.docx" ] || continue
    (cd "$cases" && "$linux/tools/marlune-pdf" "$name.docx" "$name.json" "$scratch/$name-linux.pdf" >/dev/null)
    # One run of the benchmark host is one call of QuvoPdfOlustur, as the real
    # host makes it; Wine shows the Linux root as the current drive.
    (cd "$cases" && "$root/tools/windows/wine-run" "$windows/tests/windows/quvo-bench.exe" \
      "$windows/marlune.dll" "$name.docx" "$name.json" "$scratch/$name-windows.pdf" 1 >/dev/null)
    same "acceptance/$name" "$scratch/$name-linux.pdf" "$scratch/$name-windows.pdf"
  done
fi
exit "$failed"
