"""Synthesises the game's sound cues and music into Resources/Audio (run from the repo root)."""
# Everything is generated from code with a fixed seed so the audio is
# reproducible and carries no third-party samples.

import math
import os
import random
import shutil
import struct
import subprocess
import tempfile
import wave

SR = 44100
OUT = os.path.join("Resources", "Audio")
TAU = 2 * math.pi
PEAK = 10 ** (-3 / 20.0)  # -3 dBFS leaves headroom for mixing several cues


def silence(seconds):
    return [0.0] * int(round(seconds * SR))


def add(buf, start, samples, gain=1.0):
    i0 = int(round(start * SR))
    for i, v in enumerate(samples):
        j = i0 + i
        if j >= len(buf):
            break
        buf[j] += v * gain


def release(x, seconds=0.012):
    """Fades a note's last few ms so a truncated decay never clicks."""
    m = min(len(x), max(1, int(seconds * SR)))
    n = len(x)
    for i in range(m):
        x[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / m)
    return x


def lowpass(x, fc):
    """One-pole low-pass; fc may be a number or a function of time."""
    out, y = [], 0.0
    const = not callable(fc)
    a = 1 - math.exp(-TAU * fc / SR) if const else 0
    for i, v in enumerate(x):
        if not const:
            a = 1 - math.exp(-TAU * fc(i / SR) / SR)
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, fc):
    lp = lowpass(x, fc)
    return [a - b for a, b in zip(x, lp)]


def noise(rng, seconds):
    return [rng.uniform(-1, 1) for _ in range(int(seconds * SR))]


def tone(freq, seconds, decay=None, partials=((1, 1.0),), phase=0.0, attack=0.004):
    """Additive tone; freq may be a function of time for sweeps."""
    n = int(seconds * SR)
    out = []
    ph = phase
    sweep = callable(freq)
    for i in range(n):
        t = i / SR
        f0 = freq(t) if sweep else freq
        ph += TAU * f0 / SR
        v = 0.0
        for mult, amp in partials:
            v += amp * math.sin(ph * mult)
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if decay:
            env *= math.exp(-t / decay)
        out.append(v * env)
    return release(out)


def bell(freq, seconds, decay, bright=1.0):
    # Slightly inharmonic partials decay faster the higher they are,
    # which is what makes a struck glass or metal bar sound crystalline.
    n = int(seconds * SR)
    parts = [(1.0, 1.0, decay), (2.01, 0.5 * bright, decay * 0.6),
             (3.02, 0.25 * bright, decay * 0.4), (5.4, 0.12 * bright, decay * 0.25)]
    out = []
    for i in range(n):
        t = i / SR
        v = 0.0
        for m, a, d in parts:
            v += a * math.sin(TAU * freq * m * t) * math.exp(-t / d)
        out.append(v * min(1.0, t / 0.003))
    return release(out)


def finish(x, fade_in=0.004, fade_out=0.03, peak=PEAK):
    """Raised-cosine fades at both ends, then peak normalisation."""
    n = len(x)
    fi, fo = max(1, int(fade_in * SR)), max(1, int(fade_out * SR))
    x = list(x)
    for i in range(min(fi, n)):
        x[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(min(fo, n)):
        x[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    m = max(abs(v) for v in x) or 1.0
    return [v * peak / m for v in x]


def write_wav(path, x, rate=SR):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767))) for v in x))


def note_hz(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12.0)


# ---------------------------------------------------------------- cues

def jewel_clear(rng):
    buf = silence(0.3)
    add(buf, 0.0, bell(1318.5, 0.3, 0.09), 0.8)
    add(buf, 0.035, bell(1975.5, 0.26, 0.07), 0.55)
    sh = highpass(noise(rng, 0.03), 4000)
    add(buf, 0.0, [v * math.exp(-i / (SR * 0.006)) for i, v in enumerate(sh)], 0.25)
    return finish(buf, fade_out=0.04)


def boom(rng):
    dur = 0.6
    thump = tone(lambda t: 45 + 85 * math.exp(-t / 0.06), dur, decay=0.16, attack=0.003)
    nz = noise(rng, dur)
    # The noise darkens as it decays so the tail rumbles instead of hissing.
    body = lowpass(lowpass(nz, lambda t: 200 + 2600 * math.exp(-t / 0.07)), 900)
    body = [v * math.exp(-i / (SR * 0.14)) * 3.0 for i, v in enumerate(body)]
    mixed = [math.tanh(1.6 * (a + b)) for a, b in zip(thump, body)]
    return finish(mixed, fade_out=0.08)


def bliz(rng):
    dur = 0.4
    buf = silence(dur)
    zap = tone(lambda t: 180 + 2200 * math.exp(-t / 0.05), 0.25, decay=0.07,
               partials=((1, 1.0), (3, 0.33), (5, 0.18)))
    add(buf, 0.0, zap, 0.6)
    nz = lowpass(highpass(noise(rng, dur), 1500), 9000)
    # Sparse random bursts give the crackle.
    gate, level = [], 0.0
    for i in range(len(nz)):
        if rng.random() < 0.0025:
            level = rng.uniform(0.5, 1.0)
        level *= 0.9975
        gate.append(level)
    env = [math.exp(-i / (SR * 0.12)) for i in range(len(nz))]
    add(buf, 0.0, [a * g * e for a, g, e in zip(nz, gate, env)], 0.9)
    return finish(buf, fade_out=0.05)


def elec(rng):
    dur = 0.5
    n = int(dur * SR)
    out, ph = [], 0.0
    for i in range(n):
        t = i / SR
        fr = 140 * (900 / 140.0) ** (t / dur)
        ph += TAU * fr / SR
        saw = sum(math.sin(ph * k) / k for k in range(1, 8))
        buzz = 0.65 + 0.35 * math.sin(TAU * 32 * t)
        env = min(1.0, t / 0.03) * (1 - t / dur) ** 0.6
        out.append(saw * buzz * env)
    out = lowpass(out, 3500)
    hiss = highpass(noise(rng, dur), 3000)
    out = [a + 0.12 * b * (i / n) for i, (a, b) in enumerate(zip(out, hiss))]
    return finish(out, fade_out=0.05)


def unswap(rng):
    buf = silence(0.25)
    for start, fr in ((0.0, 523.3), (0.11, 392.0)):
        blip = tone(lambda t, fr=fr: fr * (1 - 0.08 * t / 0.1), 0.12, decay=0.045,
                    partials=((1, 1.0), (2, 0.2), (3, 0.08)))
        add(buf, start, blip, 0.8)
    return finish(buf, fade_out=0.03)


def icecash(rng):
    dur = 0.4
    buf = silence(dur)
    crack = highpass(noise(rng, 0.06), 2500)
    add(buf, 0.0, release([v * math.exp(-i / (SR * 0.012)) for i, v in enumerate(crack)]), 0.9)
    for _ in range(14):
        start = rng.uniform(0.0, 0.22)
        fr = rng.uniform(2600, 6200)
        add(buf, start, tone(fr, 0.15, decay=rng.uniform(0.02, 0.05), attack=0.001,
                             partials=((1, 1.0), (2.7, 0.3))), rng.uniform(0.15, 0.35))
    return finish(buf, fade_out=0.06)


def lockcash(rng):
    dur = 0.4
    buf = silence(dur)

    def clank(fundamental, length):
        n = int(length * SR)
        parts = [(1.0, 1.0, 0.12), (2.76, 0.6, 0.07), (4.53, 0.4, 0.05), (6.8, 0.25, 0.03)]
        return release([sum(a * math.sin(TAU * fundamental * m * i / SR) * math.exp(-i / (SR * d))
                             for m, a, d in parts) * min(1.0, i / (SR * 0.001)) for i in range(n)])

    add(buf, 0.0, clank(420, 0.35), 0.7)
    add(buf, 0.09, clank(610, 0.25), 0.35)
    add(buf, 0.16, clank(530, 0.2), 0.25)
    tick = highpass(noise(rng, 0.02), 2000)
    add(buf, 0.0, [v * math.exp(-i / (SR * 0.004)) for i, v in enumerate(tick)], 0.6)
    return finish(buf, fade_out=0.06)


def click(rng):
    body = tone(1700, 0.08, decay=0.012, attack=0.003, partials=((1, 1.0), (2.3, 0.25)))
    tick = lowpass(noise(rng, 0.08), 5000)
    mixed = [a + 0.3 * b * math.exp(-i / (SR * 0.004)) for i, (a, b) in enumerate(zip(body, tick))]
    return finish(mixed, fade_in=0.003, fade_out=0.02)


def soft_note(freq, seconds, decay):
    return tone(freq, seconds, decay=decay, attack=0.006, partials=((1, 1.0), (2, 0.35), (3, 0.12), (4, 0.05)))


def pass_jingle(rng):
    buf = silence(0.9)
    # C major arpeggio up to the octave, then a held chord.
    for k, semi in enumerate((3, 7, 10, 15)):
        add(buf, 0.09 * k, soft_note(note_hz(semi), 0.35, 0.12), 0.5)
    for semi in (15, 19, 22):
        add(buf, 0.38, soft_note(note_hz(semi), 0.52, 0.2), 0.33)
    add(buf, 0.38, bell(note_hz(27), 0.5, 0.15, 0.6), 0.18)
    return finish(buf, fade_out=0.12)


def fail_motif(rng):
    buf = silence(0.9)
    n = int(0.9 * SR)
    for k, semi in enumerate((-2, -3, -4)):
        add(buf, 0.16 * k, soft_note(note_hz(semi), 0.2, 0.09), 0.55)
    # The last note sags and wobbles a little, like a sigh.
    last = tone(lambda t: note_hz(-7) * (1 - 0.03 * t) * (1 + 0.006 * math.sin(TAU * 5 * t)), 0.42,
                decay=0.22, attack=0.01, partials=((1, 1.0), (2, 0.3), (3, 0.1)))
    add(buf, 0.48, last, 0.6)
    buf = lowpass(buf, 2500)
    return finish(buf[:n], fade_out=0.15)


def clock_tick(rng):
    # A dry wooden tock with a faint high click: urgent without drowning the board's own sounds.
    buf = silence(0.12)
    add(buf, 0.0, tone(lambda t: 1250 * (1 - 0.25 * t / 0.05), 0.08, decay=0.018, attack=0.001,
                       partials=((1, 1.0), (2.4, 0.3), (4.1, 0.12))), 0.8)
    snap = highpass(noise(rng, 0.015), 3500)
    add(buf, 0.0, [v * math.exp(-i / (SR * 0.002)) for i, v in enumerate(snap)], 0.35)
    return finish(buf, fade_in=0.001, fade_out=0.02)


def star_chime(rng):
    # A bright bell with a soft fifth above; each star of the win dialog plays it once.
    buf = silence(0.6)
    add(buf, 0.0, bell(note_hz(15), 0.6, 0.18, 0.8), 0.7)
    add(buf, 0.03, bell(note_hz(22), 0.5, 0.12, 0.5), 0.35)
    sparkle = highpass(noise(rng, 0.04), 6000)
    add(buf, 0.0, [v * math.exp(-i / (SR * 0.008)) for i, v in enumerate(sparkle)], 0.15)
    return finish(buf, fade_out=0.1)


# ---------------------------------------------------------------- music

def music(rng):
    bpm = 96.0
    beat = 60.0 / bpm
    bars = 8
    n = int(round(bars * 4 * beat * SR))
    buf = [0.0] * n

    def put(start_s, samples, gain):
        # Wrapping note tails around the end makes the loop seamless.
        i0 = int(round(start_s * SR))
        for i, v in enumerate(samples):
            buf[(i0 + i) % n] += v * gain

    # D lydian: Dmaj7, E/D, Bm7, Gmaj7 (two bars each); semitones from A4.
    D3 = -19
    chords = [[D3, D3 + 4, D3 + 7, D3 + 11],
              [D3 + 2, D3 + 6, D3 + 9, D3 + 14],
              [D3 + 9, D3 + 12, D3 + 16, D3 + 19],
              [D3 + 5, D3 + 9, D3 + 12, D3 + 16]]
    basses = [D3 - 12, D3 - 12, D3 - 3, D3 - 7]

    def pad(freq, seconds):
        m = int(seconds * SR)
        out = []
        att, rel = 0.6, 1.2
        for i in range(m):
            t = i / SR
            env = min(1.0, t / att) * (1.0 if t < seconds - rel else max(0.0, (seconds - t) / rel))
            v = (math.sin(TAU * freq * t) + math.sin(TAU * freq * 1.003 * t + 1.0)
                 + 0.3 * math.sin(TAU * freq * 2 * t) + 0.12 * math.sin(TAU * freq * 3.002 * t))
            out.append(v * env * env)
        return out

    def pluck(freq, seconds):
        m = int(seconds * SR)
        return release([(math.sin(TAU * freq * i / SR) + 0.25 * math.sin(TAU * freq * 2 * i / SR))
                        * math.exp(-i / (SR * 0.22)) * min(1.0, i / (SR * 0.005)) for i in range(m)])

    def bass(freq, seconds):
        m = int(seconds * SR)
        return release([math.sin(TAU * freq * i / SR) * min(1.0, i / (SR * 0.02)) * math.exp(-i / (SR * 0.9))
                        for i in range(m)], 0.08)

    arp_pattern = [0, 1, 2, 3, 2, 1, 2, 3]
    for ci, chord in enumerate(chords):
        t0 = ci * 2 * 4 * beat
        for semi in chord:
            put(t0, pad(note_hz(semi), 2 * 4 * beat + 1.0), 0.09)
        for bar in range(2):
            put(t0 + bar * 4 * beat, bass(note_hz(basses[ci]), 4 * beat), 0.28)
            for k, idx in enumerate(arp_pattern):
                semi = chord[idx] + 12
                if bar == 1 and k == 7:
                    semi += 12 if ci % 2 == 0 else 7
                vel = 0.16 if k % 2 == 0 else 0.11
                put(t0 + bar * 4 * beat + k * beat / 2, pluck(note_hz(semi), 1.2), vel)
    # A soft high twinkle every other bar adds air without a melody to tire of.
    for b in range(0, bars, 2):
        put((b * 4 + 3.5) * beat, bell(note_hz(chords[b // 2][3] + 24), 0.8, 0.25, 0.3), 0.04)
    # Warm the filter up on the loop's own tail so its state matches at the seam.
    warm = SR // 10
    buf = lowpass(buf[-warm:] + buf, 6000)[warm:]
    m = max(abs(v) for v in buf) or 1.0
    return [v * PEAK / m for v in buf]


def encode_music(samples):
    tmpdir = tempfile.mkdtemp()
    try:
        wav = os.path.join(tmpdir, "music.wav")
        write_wav(wav, samples)
        subprocess.run(["sox", wav, "-C", "3", os.path.join(OUT, "music.ogg")], check=True)
    finally:
        shutil.rmtree(tmpdir)


def main():
    os.makedirs(OUT, exist_ok=True)
    cues = [("jewelclr.wav", jewel_clear), ("boom.wav", boom), ("bliz.wav", bliz), ("elec.wav", elec),
            ("unswap.wav", unswap), ("icecash.wav", icecash), ("lockcash.wav", lockcash),
            ("click.wav", click), ("pass.wav", pass_jingle), ("fail.wav", fail_motif),
            ("tick.wav", clock_tick), ("star.wav", star_chime)]
    for name, fn in cues:
        # Each cue gets its own seeded generator so editing one never changes another.
        write_wav(os.path.join(OUT, name), fn(random.Random(name)))
    encode_music(music(random.Random("music")))


if __name__ == "__main__":
    main()
