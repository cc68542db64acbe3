#!/usr/bin/env python3
"""Writes the small seed corpus of the fuzz target into fuzz/corpus."""
import os
import random
import struct

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
os.makedirs(here, exist_ok=True)
rng = random.Random(1)


def text_db(entries, reserved=0):
    n = len(entries)
    table = struct.pack("<ii", n, reserved)
    body = b""
    start = 8 * n + 8
    for ident, text in entries:
        table += struct.pack("<ii", ident, start)
        body += text + b"\0"
        start += len(text) + 1
    return table + body


def car(stride, probe, records, names):
    data = bytearray(rng.randrange(1, 256) for _ in range((records + 2) * stride))
    data[0] = 0x2D
    data[probe] = 0x01 if stride == probe else 0x00
    if probe == 200:
        data[164] = data[168] = 0
    for i, name in enumerate(names, start=1):
        field = name[:32].ljust(32, b"\0")
        data[i * stride + 96:i * stride + 128] = field
    return bytes(data)


seeds = {
    "text-two": text_db([(1, b"Hello"), (-1, b"")]),
    "text-one": text_db([(99999999, b"EndOfFile!")]),
    "text-high-bytes": text_db([(0x7FFFFFFF, bytes(range(256))), (-0x80000000, b"\0x\0")], reserved=7),
    "text-extra-bytes": text_db([(3, b"ab"), (4, b"cd")]) + b"trailing",
    "text-descending": struct.pack("<iiiiii", 2, 0, 1, 26, 2, 24) + b"a\0b\0",
    "text-count-zero": struct.pack("<ii", 0, 0),
    "carindex-164": car(164, 164, 3, [b"Alpha", b"AB\0C", b"X" * 32]),
    "carindex-168": car(168, 164, 2, [b"", b"Beta"]),
    "carcyclopedia-200": car(200, 200, 2, [b"Gamma", b"Delta"]),
    "carcyclopedia-204": car(204, 200, 3, [b"E", b"", b"Zeta" * 8]),
}
for name, data in seeds.items():
    with open(os.path.join(here, name), "wb") as out:
        out.write(data)
