#!/usr/bin/env python3
"""Writes the placeholder sounds and pictures under content/: short generated tones (mono 16-bit
WAVE) at the paths the game plays, a looping background tune, and the two map pictures of the
loading screen (PNG). Everything is computed, so the output is the same on every machine.

    tools/placeholders/gen_placeholders.py           rewrite the files
    tools/placeholders/gen_placeholders.py --check   exit 1 when a checked-in file differs
"""

import argparse
import io
import math
import pathlib
import struct
import sys
import wave
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"

SOUND_RATE = 22050
MUSIC_RATE = 11025


def note(semitones_from_a4):
    return 440.0 * 2.0 ** (semitones_from_a4 / 12.0)


class Noise:
    """A small linear congruential generator: the same noise on every run."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (1103515245 * self.state + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


def envelope(t, length, attack=0.005, release=0.05):
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def tone(freqs, length, rate=SOUND_RATE, decay=0.0, shape="sine", volume=0.6):
    """freqs: a list of (start seconds, frequency) steps; each sounds until the next."""
    out = []
    n = int(length * rate)
    phase = 0.0
    for i in range(n):
        t = i / rate
        f = freqs[0][1]
        for start, freq in freqs:
            if t >= start:
                f = freq
        phase += 2.0 * math.pi * f / rate
        s = math.sin(phase)
        if shape == "square":
            s = 0.6 if s >= 0 else -0.6
        gain = envelope(t, length) * (math.exp(-decay * t) if decay else 1.0)
        out.append(s * gain * volume)
    return out


def sweep(f0, f1, length, volume=0.6):
    out = []
    n = int(length * SOUND_RATE)
    phase = 0.0
    for i in range(n):
        t = i / SOUND_RATE
        f = f0 + (f1 - f0) * t / length
        phase += 2.0 * math.pi * f / SOUND_RATE
        out.append(math.sin(phase) * envelope(t, length) * volume)
    return out


def hiss(length, seed, volume=0.35):
    noise = Noise(seed)
    out = []
    last = 0.0
    for i in range(int(length * SOUND_RATE)):
        t = i / SOUND_RATE
        last = 0.7 * last + 0.3 * noise.next()  # soft low-pass
        out.append(last * envelope(t, length, 0.03, 0.15) * volume)
    return out


def thump(freq, length, seed):
    noise = Noise(seed)
    out = []
    for i, s in enumerate(tone([(0.0, freq)], length, decay=9.0, volume=0.7)):
        t = i / SOUND_RATE
        out.append(s + noise.next() * 0.15 * math.exp(-40.0 * t))
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def music():
    """Eight bars of a calm loop: a melody over a walking bass, 96 beats per minute."""
    beat = 60.0 / 96.0
    melody = [0, 4, 7, 4, 5, 9, 12, 9, 7, 4, 2, 4, 0, 2, 4, 7,
              5, 4, 2, 0, -1, 2, 5, 2, 0, 4, 7, 12, 11, 7, 2, -1]
    bass = [-24, -24, -19, -19, -22, -22, -17, -17]
    length = len(melody) * beat
    n = int(length * MUSIC_RATE)
    out = []
    for i in range(n):
        t = i / MUSIC_RATE
        k = int(t / beat)
        tb = t - k * beat
        m = note(melody[k] + 3)  # C major from C5
        b = note(bass[(k // 4) % len(bass)] + 3)
        s = 0.35 * math.sin(2 * math.pi * m * t) * math.exp(-2.5 * tb)
        s += 0.25 * math.sin(2 * math.pi * b * t)
        out.append(s * 0.8)
    return out, MUSIC_RATE


def sounds():
    click = "Audios/SoundFX/点击音效/"
    machine = "Audios/SoundFX/机器音效/"
    return {
        click + "打开关闭窗口": (tone([(0.0, 880.0)], 0.12, decay=25.0), SOUND_RATE),
        click + "升级音效": (sweep(660.0, 990.0, 0.25), SOUND_RATE),
        click + "阶段升级音效": (tone([(0.0, note(3)), (0.12, note(7)), (0.24, note(10)), (0.36, note(15))], 0.55,
                                   decay=2.0), SOUND_RATE),
        click + "获得钻石钞票": (mix(tone([(0.0, 1318.5), (0.1, 1760.0)], 0.4, decay=6.0, volume=0.4),
                                   tone([(0.0, 2637.0)], 0.4, decay=12.0, volume=0.2)), SOUND_RATE),
        machine + "LV1_1": (thump(150.0, 0.3, 11), SOUND_RATE),
        machine + "LV1_2": (thump(210.0, 0.3, 12), SOUND_RATE),
        machine + "L7": (hiss(0.6, 17), SOUND_RATE),
        machine + "其他": (tone([(0.0, 330.0)], 0.25, decay=8.0, shape="square", volume=0.4), SOUND_RATE),
        "Audios/SoundFX/回收部件/MoneyChange": (tone([(0.0, 987.8), (0.08, 1318.5)], 0.35, decay=5.0),
                                                  SOUND_RATE),
        "Audios/Musics/背景音乐_YouTube": music(),
    }


def wav_bytes(samples, rate):
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        frames = bytearray()
        for s in samples:
            v = max(-1.0, min(1.0, s))
            frames += struct.pack("<h", int(round(v * 32767)))
        w.writeframes(bytes(frames))
    return buf.getvalue()


def png_bytes(width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows += bytes(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


def vehicle_picture(body, cabin, wheels_x, tuk_tuk):
    width, height = 320, 160
    sky, ground, tyre, glass = (214, 234, 248, 255), (120, 120, 128, 255), (30, 30, 34, 255), (170, 210, 235, 255)

    def inside_circle(x, y, cx, cy, r):
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

    def pixel(x, y):
        for cx in wheels_x:
            if inside_circle(x, y, cx, 120, 18):
                return tyre
        if tuk_tuk:
            if 70 <= x <= 250 and 60 <= y <= 118:
                return glass if (180 <= x <= 240 and 68 <= y <= 95) else body
            if 90 <= x <= 250 and 30 <= y < 60:
                return cabin
        else:
            if 30 <= x <= 290 and 80 <= y <= 118:
                return body
            if 90 <= x <= 230 and 45 <= y < 80:
                return glass if (100 <= x <= 220 and 52 <= y <= 76) else cabin
        return ground if y > 135 else sky

    return png_bytes(width, height, pixel)


def pictures():
    return {
        "ui/loading/sceneBgCar1.png": vehicle_picture((40, 90, 200, 255), (30, 70, 160, 255), (80, 240), False),
        "ui/loading/sceneBgCar2.png": vehicle_picture((240, 150, 30, 255), (40, 130, 60, 255), (100, 230), True),
    }


def outputs():
    files = {}
    for path, (samples, rate) in sounds().items():
        files[path + ".wav"] = wav_bytes(samples, rate)
    files.update(pictures())
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="only compare with the checked-in files")
    args = parser.parse_args()
    stale = []
    for rel, data in outputs().items():
        path = CONTENT / rel
        if args.check:
            if not path.is_file() or path.read_bytes() != data:
                stale.append(rel)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
    if stale:
        print("stale placeholder files (run tools/placeholders/gen_placeholders.py):", *stale, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
