#!/usr/bin/env bash
# compare-with-linux.sh LINUX_BUILD WINDOWS_BUILD
# The PDF that marlune.dll wrote under Wine for examples/fatura (the Windows
# host test's çıktı-ĞÜŞİÖÇ.pdf) against the one the Linux library writes from
# the same template, data and fonts: they must be the same bytes. When they
# differ, the objects that differ are listed (needs qpdf).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
linux=$1
windows=$2
wine_pdf="$windows/tests/windows/out/çıktı-ĞÜŞİÖÇ.pdf"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$linux/tools/marlune-pdf" "$root/examples/fatura.docx" "$root/examples/fatura.json" "$scratch/linux.pdf" >/dev/null
if cmp -s "$scratch/linux.pdf" "$wine_pdf"; then
  echo "PASS fatura: the Windows DLL and the Linux library wrote the same $(stat -c %s "$wine_pdf") bytes"
  exit 0
fi
echo "FAIL fatura: the PDFs differ"
if command -v qpdf >/dev/null; then
  qpdf --qdf --object-streams=disable "$scratch/linux.pdf" "$scratch/linux.qdf" || true
  qpdf --qdf --object-streams=disable "$wine_pdf" "$scratch/windows.qdf" || true
  diff "$scratch/linux.qdf" "$scratch/windows.qdf" | head -60 || true
fi
exit 1
