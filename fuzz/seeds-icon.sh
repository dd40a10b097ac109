#!/usr/bin/env bash
# Seeds of fuzz-icon: small icons of each kind of entry (PNG, 32-bit DIB
# with and without mask, 24-bit, 8-, 4- and 1-bit palettes, bit fields) and
# one of several entries sharing their bytes. Generated into the folder
# given, never committed.
set -euo pipefail
python3 - "$1" <<'PY'
import pathlib, struct, sys, zlib
out = pathlib.Path(sys.argv[1])
out.mkdir(parents=True, exist_ok=True)

def png(w, h):
    raw = b"".join(b"\0" + bytes([0x40, 0x80, 0xC0, 0xFF]) * w for _ in range(h))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))

def dib(w, h, bits, mask=True, compression=0, masks=b""):
    palette = (1 << bits) if bits <= 8 else 0
    header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, bits, compression, 0, 0, 0, 0, 0) + masks
    row = 4 * ((bits * w + 31) // 32)
    mrow = 4 * ((w + 31) // 32)
    pixels = bytes((i * 37) % max(palette, 256) if bits <= 8 else 0x7F for i in range(row * h))
    if bits < 8:
        pixels = bytes(row * h)
    return header + bytes(4 * palette) + pixels + (bytes(mrow * h) if mask else b"")

def icon(images, shared=False):
    entries, body, offset = b"", b"", 6 + 16 * len(images)
    for w, h, data in images:
        entries += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(data), offset)
        if not shared:
            body += data
            offset += len(data)
    if shared:
        body = images[0][2]
    return struct.pack("<HHH", 0, 1, len(images)) + entries + body

seeds = {
    "png.ico": icon([(3, 2, png(3, 2))]),
    "dib32.ico": icon([(4, 4, dib(4, 4, 32))]),
    "dib32-nomask.ico": icon([(4, 4, dib(4, 4, 32, mask=False))]),
    "dib24.ico": icon([(5, 3, dib(5, 3, 24))]),
    "dib8.ico": icon([(4, 2, dib(4, 2, 8))]),
    "dib4.ico": icon([(7, 2, dib(7, 2, 4))]),
    "dib1.ico": icon([(9, 2, dib(9, 2, 1))]),
    "bitfields.ico": icon([(2, 2, dib(2, 2, 32, compression=3,
                                      masks=struct.pack("<III", 0xFF0000, 0xFF00, 0xFF)))]),
    "two.ico": icon([(3, 2, png(3, 2)), (4, 4, dib(4, 4, 32))]),
    "shared.ico": icon([(3, 2, png(3, 2)), (3, 2, png(3, 2))], shared=True),
}
for name, data in seeds.items():
    (out / name).write_bytes(data)
print(f"seeds: {len(seeds)} icons")
PY
