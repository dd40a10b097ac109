#!/usr/bin/env bash
# Seeds of fuzz-export: the templates of the shared folder that hold pictures
# (corpus documents and fidelity cases) and the acceptance templates, whose
# data brings pictures, each followed by a NUL byte and its JSON data (the
# acceptance case's own, else "{}"). Generated into the folder given, never
# committed.
set -euo pipefail
out="$1"
root="$(cd "$(dirname "$0")/.." && pwd)"
shared="${MARLUNE_SHARED_DIR:-$root/../shared}"
mkdir -p "$out"
python3 - "$out" "$shared/corpus/docx" "$shared/fidelity" "$shared/acceptance" <<'PY'
import pathlib, sys, zipfile
out = pathlib.Path(sys.argv[1])
count = 0
for folder in map(pathlib.Path, sys.argv[2:]):
    if not folder.is_dir():
        print(f"seeds: {folder} is absent, skipped")
        continue
    for docx in sorted(folder.glob("*.docx")):
        data = docx.with_suffix(".json")
        try:
            with zipfile.ZipFile(docx) as package:
                pictures = any(name.startswith("word/media/") for name in package.namelist())
        except zipfile.BadZipFile:
            continue
        # An acceptance template takes its pictures from its data.
        if not pictures and not data.is_file():
            continue
        json = data.read_bytes() if data.is_file() else b"{}"
        # The harness takes the data only when a JSON object or array follows the NUL.
        json = json.removeprefix(b"\xef\xbb\xbf").lstrip()
        while json.startswith(b"//"):
            json = json.partition(b"\n")[2].lstrip()
        if not json.startswith((b"{", b"[")):
            json = b"{}"
        (out / f"{folder.name}-{docx.stem}").write_bytes(docx.read_bytes() + b"\0" + json)
        count += 1
print(f"seeds: {count} templates in {out}")
PY
