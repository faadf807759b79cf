#!/usr/bin/env python3
"""Writes the program's four sounds as short WAV tones (22050 Hz, 16-bit mono).

Each sound is a list of notes (frequency in Hz, length in ms); every note
fades in and out over a few milliseconds so that it does not click.
"""
import math
import os
import struct
import sys

RATE = 22050

SOUNDS = {
    "StartAuf.wav": [(523, 120), (659, 120), (784, 200)],
    "InfoSFT.wav": [(880, 90), (0, 40), (880, 90)],
    "InfoFanfare.wav": [(523, 100), (659, 100), (784, 100), (1047, 260)],
    "EndeBYE.wav": [(784, 150), (587, 150), (392, 260)],
}


def samples(notes):
    out = []
    fade = int(RATE * 0.005)
    for freq, ms in notes:
        n = int(RATE * ms / 1000)
        for i in range(n):
            level = min(1.0, i / fade, (n - 1 - i) / fade) if fade else 1.0
            v = math.sin(2 * math.pi * freq * i / RATE) if freq else 0.0
            out.append(int(12000 * level * v))
    return out


def wav(data):
    body = struct.pack("<%dh" % len(data), *data)
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    return (b"RIFF" + struct.pack("<I", 4 + 8 + len(fmt) + 8 + len(body)) + b"WAVE" +
            b"fmt " + struct.pack("<I", len(fmt)) + fmt +
            b"data" + struct.pack("<I", len(body)) + body)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, notes in SOUNDS.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(wav(samples(notes)))


if __name__ == "__main__":
    main()
