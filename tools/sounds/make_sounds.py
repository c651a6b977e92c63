#!/usr/bin/env python3
"""Synthesises the game's sound clips into assets/sounds/*.wav (16-bit mono, 22050 Hz).

Standard library only, deterministic: running it again writes the same files.
Usage: python3 tools/sounds/make_sounds.py [output-folder]
"""
import math
import os
import struct
import sys
import wave

RATE = 22050
TAU = 2 * math.pi


def note(name):
    """Frequency of a note such as 'C4', 'F#3' or 'Bb5' (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


class Noise:
    """A small linear congruential generator: the same noise on every run."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


class Track:
    """A mono mix buffer. With wrap=True, sound past the end continues at the start (loops)."""

    def __init__(self, seconds, wrap=False):
        self.n = int(round(seconds * RATE))
        self.data = [0.0] * self.n
        self.wrap = wrap

    def add(self, start, samples, gain=1.0):
        i0 = int(round(start * RATE))
        for k, s in enumerate(samples):
            i = i0 + k
            if self.wrap:
                i %= self.n
            elif i >= self.n:
                break
            self.data[i] += s * gain

    def normalise(self, peak):
        top = max(1e-9, max(abs(s) for s in self.data))
        self.data = [s * peak / top for s in self.data]

    def fade(self, fade_in=0.004, fade_out=0.02):
        a, b = int(fade_in * RATE), int(fade_out * RATE)
        for i in range(min(a, self.n)):
            self.data[i] *= i / a
        for i in range(min(b, self.n)):
            self.data[self.n - 1 - i] *= i / b

    def write(self, path):
        frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in self.data)
        with wave.open(path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(frames)


# --- voices ---------------------------------------------------------------------------------

def envelope(t, attack, decay):
    """Quick linear attack, then exponential decay with time constant `decay`."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def bell(freq, seconds, decay=0.35, brightness=0.5):
    """A soft glockenspiel tone: a sine with two quiet, faster-fading inharmonic partials."""
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        s = math.sin(TAU * freq * t) * envelope(t, 0.002, decay)
        s += brightness * 0.35 * math.sin(TAU * freq * 2.76 * t) * envelope(t, 0.001, decay * 0.4)
        s += brightness * 0.15 * math.sin(TAU * freq * 5.4 * t) * envelope(t, 0.001, decay * 0.2)
        out.append(s)
    return out


def pluck(freq, seconds, decay=0.25):
    """A warm plucked note: fundamental plus a little second and third harmonic."""
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        e = envelope(t, 0.004, decay)
        s = math.sin(TAU * freq * t) + 0.3 * math.sin(TAU * 2 * freq * t) * math.exp(-t / (decay * 0.5))
        s += 0.1 * math.sin(TAU * 3 * freq * t) * math.exp(-t / (decay * 0.3))
        out.append(s * e)
    return out


def pad(freqs, seconds, attack=0.5, release=0.6):
    """A soft sustained chord with slow swell and gentle detuned chorus."""
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        e = min(1.0, t / attack) * min(1.0, max(0.0, (seconds - t) / release))
        s = 0.0
        for f in freqs:
            s += math.sin(TAU * f * t) + 0.5 * math.sin(TAU * f * 1.003 * t + 1.0)
        out.append(s * e / len(freqs))
    return out


def glide(f0, f1, seconds, decay, shape="sine"):
    """A tone sliding from f0 to f1 (exponentially), fading with `decay`."""
    out, phase = [], 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        f = f0 * (f1 / f0) ** (t / seconds)
        phase += TAU * f / RATE
        if shape == "triangle":
            s = 2 / math.pi * math.asin(math.sin(phase))
        else:
            s = math.sin(phase)
        out.append(s * envelope(t, 0.003, decay))
    return out


def tick(seconds, seed, decay=0.012, tone=0.0, freq=0.0):
    """A short noise tick, optionally mixed with a tone: clicks and hi-hats."""
    noise, out, prev = Noise(seed), [], 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        n = noise.next()
        hp = n - prev  # a crude high-pass keeps the tick airy rather than thumpy
        prev = n
        s = (1 - tone) * hp * 0.5 + tone * math.sin(TAU * freq * t)
        out.append(s * envelope(t, 0.0005, decay))
    return out


# --- clips ----------------------------------------------------------------------------------

def music_loop():
    """Four bars at 120 bpm (8 s): C - Am - F - G, pad, bass, a plucked pentatonic tune and
    soft off-beat ticks. Tails wrap around so the loop has no seam."""
    beat = 0.5
    track = Track(16 * beat, wrap=True)
    chords = [("C3", ["C4", "E4", "G4"]), ("A2", ["A3", "C4", "E4"]),
              ("F2", ["F3", "A3", "C4"]), ("G2", ["G3", "B3", "D4"])]
    for bar, (bass, chord) in enumerate(chords):
        start = bar * 4 * beat
        track.add(start, pad([note(n) for n in chord], 4 * beat + 0.4, attack=0.6, release=0.8), 0.22)
        for b in (0, 2):
            track.add(start + b * beat, pluck(note(bass), 0.9, decay=0.35), 0.32)
        track.add(start + 3.5 * beat, pluck(note(bass) * 1.5, 0.4, decay=0.15), 0.12)
    melody = [("E5", 0), ("G5", 1), ("A5", 1.5), ("G5", 2.5), ("E5", 3),
              ("C5", 4), ("E5", 5), ("D5", 6), ("C5", 7), ("A4", 7.5),
              ("C5", 8), ("A4", 9), ("C5", 10), ("D5", 10.5), ("E5", 11),
              ("D5", 12), ("B4", 13), ("G4", 14), ("D5", 15)]
    for name, at in melody:
        track.add(at * beat, pluck(note(name), 0.8, decay=0.28), 0.2)
        track.add(at * beat + 0.75 * beat, pluck(note(name), 0.6, decay=0.2), 0.05)  # faint echo
    for i in range(16):
        track.add(i * beat + beat / 2, tick(0.05, 100 + i, decay=0.01), 0.05)
    track.normalise(0.6)
    return track


def button_click():
    track = Track(0.05)
    track.add(0, tick(0.05, 7, decay=0.006, tone=0.6, freq=1900), 1)
    track.normalise(0.45)
    track.fade(0.0005, 0.01)
    return track


def color_select():
    track = Track(0.09)
    track.add(0, glide(880, 1320, 0.09, 0.03), 1)
    track.normalise(0.4)
    track.fade(0.002, 0.015)
    return track


def client_select():
    track = Track(0.2)
    track.add(0, pluck(note("E5"), 0.2, decay=0.05), 1)
    track.add(0.06, pluck(note("B5"), 0.14, decay=0.05), 0.8)
    track.normalise(0.45)
    track.fade()
    return track


def color_part_chime():
    track = Track(0.7)
    track.add(0, bell(note("C6"), 0.7, decay=0.18), 1)
    track.add(0.05, bell(note("G6"), 0.65, decay=0.15, brightness=0.3), 0.45)
    track.normalise(0.5)
    track.fade(0.002, 0.05)
    return track


def tattoo_completed():
    track = Track(1.3)
    for i, name in enumerate(["C5", "E5", "G5", "C6", "E6"]):
        track.add(i * 0.08, bell(note(name), 1.0, decay=0.3), 0.8)
    track.add(0.4, pad([note("C5"), note("E5"), note("G5")], 0.9, attack=0.05, release=0.6), 0.35)
    track.normalise(0.55)
    track.fade(0.002, 0.1)
    return track


def end_success():
    track = Track(2.0)
    for i, name in enumerate(["G4", "C5", "E5"]):
        track.add(i * 0.14, pluck(note(name), 0.3, decay=0.1), 0.8)
    for name in ["C5", "E5", "G5", "C6"]:
        track.add(0.45, bell(note(name), 1.5, decay=0.5), 0.5)
    track.add(0.45, pad([note("C4"), note("G4"), note("E5")], 1.5, attack=0.05, release=1.0), 0.4)
    track.normalise(0.6)
    track.fade(0.002, 0.2)
    return track


def end_fail():
    track = Track(1.6)
    for i, name in enumerate(["G4", "F#4", "F4"]):
        track.add(i * 0.3, glide(note(name), note(name) * 0.985, 0.3, 0.2, shape="triangle"), 0.8)
    wobble = []
    for i in range(int(0.7 * RATE)):  # the last, sagging note with a slow wobble
        t = i / RATE
        f = note("E4") * (1 - 0.03 * t) * (1 + 0.01 * math.sin(TAU * 5 * t))
        wobble.append(f)
    phase, last = 0.0, []
    for i, f in enumerate(wobble):
        phase += TAU * f / RATE
        t = i / RATE
        last.append(2 / math.pi * math.asin(math.sin(phase)) * envelope(t, 0.01, 0.35))
    track.add(0.9, last, 0.8)
    track.normalise(0.45)
    track.fade(0.002, 0.1)
    return track


def reset_tattoo():
    track = Track(0.5)
    track.add(0, glide(900, 180, 0.5, 0.18), 0.8)
    track.add(0, tick(0.5, 3, decay=0.15), 0.5)
    track.normalise(0.4)
    track.fade(0.003, 0.08)
    return track


def star(index):
    """Rising sparkles; each star is higher and longer than the one before."""
    seconds = [0.45, 0.6, 0.8][index]
    base = [660, 784, 988][index]
    track = Track(seconds)
    track.add(0, glide(base, base * 1.5, seconds * 0.5, seconds * 0.25), 0.6)
    for k in range(index + 2):
        track.add(0.06 + k * 0.07, bell(base * 2 * (1.25 ** k), seconds - 0.06 - k * 0.07, decay=0.15), 0.35)
    track.normalise(0.5)
    track.fade(0.002, 0.06)
    return track


CLIPS = {
    "music_loop.wav": music_loop,
    "button_click.wav": button_click,
    "client_select.wav": client_select,
    "color_select.wav": color_select,
    "color_part_chime.wav": color_part_chime,
    "tattoo_completed.wav": tattoo_completed,
    "end_success.wav": end_success,
    "end_fail.wav": end_fail,
    "reset_tattoo.wav": reset_tattoo,
    "star_1.wav": lambda: star(0),
    "star_2.wav": lambda: star(1),
    "star_3.wav": lambda: star(2),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets", "sounds")
    os.makedirs(out, exist_ok=True)
    for name, make in CLIPS.items():
        track = make()
        path = os.path.join(out, name)
        track.write(path)
        print(f"{name:22s} {track.n / RATE:6.2f} s  {os.path.getsize(path):7d} bytes")


if __name__ == "__main__":
    main()
