#!/usr/bin/env bash
# Seeds of fuzz-convert: the word/document.xml of the example invoice and, when
# the shared folder is present, of every corpus document and acceptance
# template. Generated into the folder given, never committed.
set -euo pipefail
out="$1"
root="$(cd "$(dirname "$0")/.." && pwd)"
shared="${MARLUNE_SHARED_DIR:-$root/../shared}"
mkdir -p "$out"
python3 - "$out" "$root/examples" "$shared/corpus/docx" "$shared/acceptance" <<'PY'
import pathlib, sys, zipfile
out = pathlib.Path(sys.argv[1])
count = 0
for folder in map(pathlib.Path, sys.argv[2:]):
    if not folder.is_dir():
        print(f"seeds: {folder} is absent, skipped")
        continue
    for docx in sorted(folder.rglob("*.docx")):
        try:
            with zipfile.ZipFile(docx) as package:
                xml = package.read("word/document.xml")
        except (zipfile.BadZipFile, KeyError) as error:
            print(f"seeds: {docx.name} has no readable word/document.xml ({error})")
            continue
        (out / f"{folder.name}-{docx.stem}.xml").write_bytes(xml)
        count += 1
# Inline containers nested past the limit, one document per kind.
W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
for name, open_tag, close_tag in [
    ("sdt", '<w:sdt><w:sdtPr><w:text/></w:sdtPr><w:sdtContent>', "</w:sdtContent></w:sdt>"),
    ("hyperlink", '<w:hyperlink w:anchor="a">', "</w:hyperlink>"),
    ("fldSimple", '<w:fldSimple w:instr=" QUOTE x ">', "</w:fldSimple>"),
    ("customXml", '<w:customXml w:element="e">', "</w:customXml>"),
]:
    run = "<w:r><w:t>derin</w:t></w:r>"
    body = "<w:p>" + open_tag * 5000 + run + close_tag * 5000 + "</w:p>"
    (out / f"nested-{name}.xml").write_text(f'<w:document xmlns:w="{W}"><w:body>{body}</w:body></w:document>')
    count += 1
print(f"seeds: {count} documents in {out}")
PY
