#!/usr/bin/env python3
"""Converts every .docx of a folder with empty field data and hashes the results.

A change that must not alter the output is checked by saving the hashes of the
unchanged code first and comparing after the change:

    tools/pdf_hashes.py save  build/release/tools/marlune-pdf ../shared/corpus/docx out/corpus.sha256
    ... change the code, rebuild ...
    tools/pdf_hashes.py check build/release/tools/marlune-pdf ../shared/corpus/docx out/corpus.sha256

Each line of the hash file names one template: the SHA-256 of the PDF (or
"-" when none was written) and the SHA-256 of what marlune-pdf printed (status,
error text, missing fields), so a refusal that changes its text shows too.
`check` prints every template whose line differs and exits non-zero if any does.
"""
import argparse
import concurrent.futures
import hashlib
import os
import subprocess
import sys
import tempfile


def convert(tool, template, workdir):
    """Returns the hash line of one template: name, PDF hash, printed-output hash."""
    name = os.path.basename(template)
    data = os.path.join(workdir, "empty.json")
    pdf = os.path.join(workdir, name + ".pdf")
    result = subprocess.run([tool, template, data, pdf], capture_output=True, check=False)
    printed = hashlib.sha256(result.stdout + b"\nexit " + str(result.returncode).encode()).hexdigest()
    pdf_hash = "-"
    if os.path.exists(pdf):
        with open(pdf, "rb") as f:
            pdf_hash = hashlib.sha256(f.read()).hexdigest()
        os.remove(pdf)
    return f"{name} {pdf_hash} {printed}"


def hash_folder(tool, folder, jobs):
    templates = sorted(os.path.join(folder, f) for f in os.listdir(folder) if f.endswith(".docx"))
    with tempfile.TemporaryDirectory() as workdir:
        with open(os.path.join(workdir, "empty.json"), "w") as f:
            f.write("{}")
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            return list(pool.map(lambda t: convert(tool, t, workdir), templates))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("mode", choices=["save", "check"])
    parser.add_argument("tool", help="the marlune-pdf program")
    parser.add_argument("folder", help="the folder of .docx templates")
    parser.add_argument("hashes", help="the hash file to write (save) or compare against (check)")
    parser.add_argument("--jobs", type=int, default=4, help="conversions run at once (default 4)")
    args = parser.parse_args()

    lines = hash_folder(os.path.abspath(args.tool), args.folder, args.jobs)
    if args.mode == "save":
        with open(args.hashes, "w") as f:
            f.write("\n".join(lines) + "\n")
        print(f"saved {len(lines)} hashes to {args.hashes}")
        return 0

    with open(args.hashes) as f:
        saved = {line.split(" ", 1)[0]: line for line in f.read().splitlines() if line}
    current = {line.split(" ", 1)[0]: line for line in lines}
    differing = sorted(name for name in saved.keys() | current.keys() if saved.get(name) != current.get(name))
    for name in differing:
        print(f"differs: {name}\n  saved:   {saved.get(name, '(absent)')}\n  current: {current.get(name, '(absent)')}")
    print(f"{len(current) - len(differing)} of {len(saved.keys() | current.keys())} identical")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
