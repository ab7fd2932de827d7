#!/usr/bin/env python3
"""Writes the compressed-string test vectors: each plain text compressed by the bzip2 command-line
tool at block size 1 and armoured 4 characters per 3 bytes. Run from tests/data/."""
import subprocess


def armour(stream: bytes) -> str:
    padded = stream + bytes(3 - len(stream) % 3)
    out = []
    for i in range(0, len(padded), 3):
        b0, b1, b2 = padded[i:i + 3]
        out += [b0 >> 2, ((b0 & 3) << 4) | (b1 >> 4), ((b1 & 15) << 2) | (b2 >> 6), b2 & 63]
    return ''.join(chr(48 + c) for c in out)


def bzip2(data: bytes) -> bytes:
    return subprocess.run(['bzip2', '-1'], input=data, capture_output=True, check=True).stdout


with open('pubchem_1352598.mol', 'rb') as f:
    molfile_crlf = f.read().replace(b'\n', b'\r\n')

plain_texts = [
    b'a',                      # stream of 37 bytes: 2 padding bytes
    b'abc',                    # 38 bytes: 1 padding byte
    b'xxxxxxxxxx',             # 39 bytes: 3 padding bytes
    'caf\u00e9 \u20ac 10'.encode('cp1252'),
    b'trailing blanks   \r\n\r\n',
    molfile_crlf,
]
with open('bz2_vectors.txt', 'w', newline='\n') as out:
    out.write('# hex of the plain bytes (Windows-1252), a tab, the armoured bzip2 -1 stream\n')
    for text in plain_texts:
        out.write(text.hex() + '\t' + armour(bzip2(text)) + '\n')

# 1 MiB of blanks: decompression has to grow its buffer many times.
with open('bz2_blanks_1mib.txt', 'w', newline='\n') as out:
    out.write(armour(bzip2(b' ' * (1 << 20))) + '\n')
# Line feeds filling the decompression limit of 16 MiB exactly, and one more than fits.
with open('bz2_lines_16mib.txt', 'w', newline='\n') as out:
    out.write(armour(bzip2(b'\n' * (16 << 20))) + '\n')
with open('bz2_lines_16mib_and_1.txt', 'w', newline='\n') as out:
    out.write(armour(bzip2(b'\n' * ((16 << 20) + 1))) + '\n')
# 256 MiB of blanks in under 2 KB: decompression must stop at its output limit.
with open('bz2_bomb.txt', 'w', newline='\n') as out:
    out.write(armour(bzip2(b' ' * (256 << 20))) + '\n')
