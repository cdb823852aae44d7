#!/usr/bin/env python3
"""Writes the issue's two music modules (four-channel ProTracker M.K.).

Everything is synthesised here: the samples (kick, snare, hi-hat, bass, lead,
pad) from simple waveforms and seeded noise, the patterns from the note lists
below. The output is the same on every run.

    python3 make_modules.py OUT_DIR   ->  OUT_DIR/tune1.mod, OUT_DIR/tune2.mod
"""
import math
import random
import struct
import sys
from pathlib import Path

RATE = 8287  # playback rate of a sample played at C-2 (period 428) on a PAL machine

# ProTracker periods, finetune 0, octaves 1 to 3.
NOTE_NAMES = ["C-", "C#", "D-", "D#", "E-", "F-", "F#", "G-", "G#", "A-", "A#", "B-"]
PERIODS = [856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
           428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
           214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113]


def period(note):
    name, octave = note[:2], int(note[2])
    return PERIODS[(octave - 1) * 12 + NOTE_NAMES.index(name)]


def clip8(v):
    return max(-128, min(127, int(round(v))))


# --- Samples -------------------------------------------------------------

def kick():
    out, phase = [], 0.0
    for i in range(2600):
        t = i / RATE
        freq = 45 + 110 * math.exp(-t * 28)
        phase += 2 * math.pi * freq / RATE
        out.append(clip8(127 * math.sin(phase) * math.exp(-t * 9)))
    return out


def snare(rng):
    out, phase = [], 0.0
    for i in range(2400):
        t = i / RATE
        phase += 2 * math.pi * 190 / RATE
        tone = 0.45 * math.sin(phase) * math.exp(-t * 30)
        noise = rng.uniform(-1, 1) * math.exp(-t * 14)
        out.append(clip8(110 * (tone + 0.8 * noise)))
    return out


def hihat(rng):
    out, prev = [], 0.0
    for i in range(700):
        t = i / RATE
        n = rng.uniform(-1, 1)
        out.append(clip8(90 * (n - prev) * 0.5 * math.exp(-t * 45)))
        prev = n
    return out


def cycle(length, shape):
    return [clip8(shape(i / length)) for i in range(length)]


def bass_wave():
    # A warm saw with its top softened: 64 samples a cycle sounds two octaves down.
    return cycle(64, lambda p: 100 * (2 * p - 1) * (1 - 0.3 * math.sin(2 * math.pi * p)))


def lead_wave():
    # Pulse of 30 % duty with a touch of the second harmonic.
    return cycle(32, lambda p: (70 if p < 0.3 else -70) + 25 * math.sin(4 * math.pi * p))


def pad_wave():
    return cycle(32, lambda p: 90 * (1 - 4 * abs(p - 0.5)) + 20 * math.sin(6 * math.pi * p))


class Sample:
    def __init__(self, name, data, volume, loop=False):
        if len(data) % 2:
            data = data + [0]
        self.name, self.data, self.volume, self.loop = name, data, volume, loop


# --- Song data -----------------------------------------------------------

MINOR, MAJOR = 0x37, 0x47  # arpeggio steps of a minor and a major triad


class Song:
    """Builds patterns of 64 rows for four channels: drums, bass, lead, pad."""

    def __init__(self, title):
        self.title, self.patterns, self.order = title, [], []

    def pattern(self, chords, melody=None, drums="full", bass_style="drive"):
        rows = [[(0, 0, 0, 0)] * 4 for _ in range(64)]
        for bar, (root, kind) in enumerate(chords):
            base = bar * 16
            self._drums(rows, base, drums, bar)
            self._bass(rows, base, root, bass_style)
            rows[base][3] = (4, period(root + "2"), 0x0, kind)
            for r in range(1, 16):
                rows[base + r][3] = (0, 0, 0x0, kind)
        if melody:
            self._melody(rows, melody)
        self.patterns.append(rows)
        return len(self.patterns) - 1

    @staticmethod
    def _drums(rows, base, style, bar):
        if style == "none":
            return
        kit = {0: 1, 4: 2, 8: 1, 12: 2} if style != "soft" else {0: 1, 8: 1}
        if style == "full":
            kit.update({2: 3, 6: 3, 10: 3, 14: 3})
            if bar == 3:
                kit.update({13: 2, 14: 2, 15: 2})
        if style == "soft":
            kit.update({4: 3, 12: 3})
        for r, s in kit.items():
            rows[base + r][0] = (s, period("C-2"), 0, 0)

    @staticmethod
    def _bass(rows, base, root, style):
        steps = [1, 1, 2, 1, 1, 1, 2, 1] if style == "drive" else [1, 0, 0, 1, 0, 0, 1, 0]
        for i, octave in enumerate(steps):
            if octave:
                rows[base + 2 * i][1] = (5, period(root + str(octave)), 0, 0)

    @staticmethod
    def _melody(rows, melody):
        row = 0
        for note, eighths in melody:
            if note != "...":
                rows[row][2] = (6, period(note), 0, 0)
                if eighths >= 3:  # long notes fade a little
                    rows[row + 4][2] = (0, 0, 0xA, 0x02)
            row += 2 * eighths
        assert row == 64, f"melody covers {row} rows, not 64"

    def write(self, path, samples):
        out = bytearray(self.title.encode("ascii")[:20].ljust(20, b"\0"))
        for i in range(31):
            if i < len(samples):
                s = samples[i]
                loop_start, loop_len = (0, len(s.data) // 2) if s.loop else (0, 1)
                out += s.name.encode("ascii")[:22].ljust(22, b"\0")
                out += struct.pack(">HBBHH", len(s.data) // 2, 0, s.volume, loop_start, loop_len)
            else:
                out += b"\0" * 22 + struct.pack(">HBBHH", 0, 0, 0, 0, 1)
        out += bytes([len(self.order), 127])
        out += bytes(self.order).ljust(128, b"\0")
        out += b"M.K."
        for rows in self.patterns:
            for row in rows:
                for sample, per, effect, param in row:
                    out += bytes([(sample & 0xF0) | (per >> 8), per & 0xFF,
                                  ((sample & 0x0F) << 4) | effect, param])
        for s in samples:
            out += bytes((v + 256) % 256 for v in s.data)
        path.write_bytes(bytes(out))


def tune1():
    """'Alkony a tónál': A minor, speed 6, about 70 seconds."""
    song = Song("Alkony a tonal")
    am_f_c_g = [("A-", MINOR), ("F-", MAJOR), ("C-", MAJOR), ("G-", MAJOR)]
    dm_g_c_e = [("D-", MINOR), ("G-", MAJOR), ("C-", MAJOR), ("E-", MAJOR)]
    am_f_g_am = [("A-", MINOR), ("F-", MAJOR), ("G-", MAJOR), ("A-", MINOR)]
    theme_a = [("E-3", 2), ("C-3", 1), ("A-2", 1), ("C-3", 2), ("E-3", 2),
               ("F-3", 3), ("E-3", 1), ("D-3", 2), ("C-3", 2),
               ("G-3", 3), ("E-3", 1), ("C-3", 2), ("D-3", 2),
               ("B-2", 4), ("D-3", 2), ("G-2", 2)]
    theme_b = [("A-3", 2), ("G-3", 2), ("E-3", 2), ("C-3", 2),
               ("F-3", 2), ("A-3", 2), ("G-3", 3), ("F-3", 1),
               ("E-3", 2), ("D-3", 2), ("C-3", 2), ("E-3", 2),
               ("D-3", 6), ("B-2", 2)]
    bridge = [("D-3", 2), ("F-3", 2), ("A-3", 4),
              ("G-3", 2), ("F-3", 2), ("D-3", 4),
              ("E-3", 2), ("G-3", 2), ("C-3", 3), ("E-3", 1),
              ("G#2", 4), ("B-2", 2), ("E-3", 2)]
    ending = [("C-3", 4), ("E-3", 4), ("F-3", 2), ("E-3", 2), ("C-3", 4),
              ("D-3", 4), ("B-2", 4), ("A-2", 8)]
    intro = song.pattern(am_f_c_g, drums="soft", bass_style="pulse")
    a = song.pattern(am_f_c_g, theme_a)
    b = song.pattern(am_f_c_g, theme_b)
    c = song.pattern(dm_g_c_e, bridge)
    d = song.pattern(am_f_g_am, ending, drums="soft")
    song.order = [intro, a, b, a, c, b, a, c, d]
    return song


def tune2():
    """'Kék hétfő': C major, speed 5, 25.6 seconds."""
    song = Song("Kek hetfo")
    c_am_f_g = [("C-", MAJOR), ("A-", MINOR), ("F-", MAJOR), ("G-", MAJOR)]
    f_g_em_am = [("F-", MAJOR), ("G-", MAJOR), ("E-", MINOR), ("A-", MINOR)]
    hook = [("C-3", 1), ("E-3", 1), ("G-3", 2), ("E-3", 2), ("C-3", 2),
            ("A-2", 1), ("C-3", 1), ("E-3", 2), ("C-3", 2), ("A-2", 2),
            ("F-3", 1), ("E-3", 1), ("D-3", 2), ("C-3", 2), ("A-2", 2),
            ("B-2", 2), ("D-3", 2), ("G-3", 4)]
    answer = [("A-3", 2), ("G-3", 2), ("F-3", 2), ("C-3", 2),
              ("B-2", 2), ("D-3", 2), ("G-3", 4),
              ("G-3", 2), ("E-3", 2), ("B-2", 2), ("G-2", 2),
              ("A-2", 2), ("C-3", 2), ("E-3", 2), ("A-3", 2)]
    intro = song.pattern(c_am_f_g, drums="full", bass_style="drive")
    a = song.pattern(c_am_f_g, hook)
    b = song.pattern(f_g_em_am, answer)
    song.order = [intro, a, b, a]
    for rows in song.patterns:  # speed 5 from the first row
        rows[0][2] = rows[0][2] if rows[0][2][0] else (0, 0, 0xF, 5)
    return song


def main():
    out_dir = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "modules")
    out_dir.mkdir(parents=True, exist_ok=True)
    rng = random.Random(63)
    samples = [Sample("kick", kick(), 64), Sample("snare", snare(rng), 52),
               Sample("hihat", hihat(rng), 36), Sample("pad", pad_wave(), 18, loop=True),
               Sample("bass", bass_wave(), 50, loop=True), Sample("lead", lead_wave(), 40, loop=True)]
    tune1().write(out_dir / "tune1.mod", samples)
    tune2().write(out_dir / "tune2.mod", samples)


if __name__ == "__main__":
    main()
