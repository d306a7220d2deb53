#!/usr/bin/env python3
"""Generates the game's sound clips into resources/Out_Module/AudioClips/.

Effects and the music loop are synthesised with sox; the spoken ball numbers ("B 7", "N 42") are
spoken by espeak-ng in each voice language. Everything is encoded as mono OGG Vorbis at a low bitrate.

Needs (generator only, not at run time): espeak-ng, sox (with libsox-fmt-all) and oggenc (vorbis-tools).
Usage: tools/audio/generate_audio.py [--only-effects | --only-voices]
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "resources/Out_Module/AudioClips"
RATE = "22050"

# Voice folder (the language's value name in the game) -> espeak-ng voice and how to say each column
# letter of B-I-N-G-O.
VOICES = {
    "英文": ("en-us", ["B", "I", "N", "G", "O"]),
    "日文": ("ja", ["ビー", "アイ", "エヌ", "ジー", "オー"]),
    "俄文": ("ru", ["Би", "Ай", "Эн", "Джи", "Оу"]),
    "巴西文": ("pt-br", ["B", "I", "N", "G", "O"]),
    "德文": ("de", ["B", "I", "N", "G", "O"]),
    "法文": ("fr-fr", ["B", "I", "N", "G", "O"]),
}

NOTE = {"C3": 130.81, "E3": 164.81, "F3": 174.61, "G3": 196.00, "A3": 220.00, "C4": 261.63, "D4": 293.66,
        "E4": 329.63, "F4": 349.23, "G4": 392.00, "A4": 440.00, "B4": 493.88, "C5": 523.25, "D5": 587.33,
        "E5": 659.25, "F5": 698.46, "G5": 783.99, "A5": 880.00, "B5": 987.77, "C6": 1046.50, "E6": 1318.51,
        "G6": 1567.98, "C7": 2093.00}


def run(*args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def encode(wav, name, quality="-1"):
    target = OUT / f"{name}.ogg"
    target.parent.mkdir(parents=True, exist_ok=True)
    run("oggenc", "-Q", "-q", quality, "--resample", RATE, "-o", str(target), str(wav))


def tone(tmp, name, duration, wave, freq, volume=0.5, fade_out=None):
    """One synthesised note or sweep ("440" or "300:900"; "" for noise) as a wav file."""
    path = tmp / f"{name}.wav"
    fade = fade_out if fade_out is not None else min(0.05, duration / 2)
    shape = [wave, freq] if freq else [wave]
    run("sox", "-n", "-r", RATE, "-c", "1", "-b", "16", str(path), "synth", f"{duration}", *shape,
        "fade", "0.004", f"{duration}", f"{fade}", "vol", f"{volume}")
    return path


def sequence(tmp, name, parts):
    path = tmp / f"{name}.wav"
    run("sox", *[str(p) for p in parts], str(path))
    return path


def mix(tmp, name, parts):
    path = tmp / f"{name}.wav"
    run("sox", "-m", *[str(p) for p in parts], str(path))
    return path


def notes(tmp, prefix, melody, wave="sine", volume=0.45, step=0.1):
    return [tone(tmp, f"{prefix}{i}", dur or step, wave, f"{NOTE[n]:.2f}", volume) if n != "-" else
            silence(tmp, f"{prefix}{i}", dur or step) for i, (n, dur) in enumerate(melody)]


def silence(tmp, name, duration):
    path = tmp / f"{name}.wav"
    run("sox", "-n", "-r", RATE, "-c", "1", "-b", "16", str(path), "trim", "0", f"{duration}")
    return path


def effects(tmp):
    encode(tone(tmp, "button", 0.07, "sine", "1400:900", 0.6), "button")
    encode(tone(tmp, "squ", 0.09, "sine", "900:450", 0.7), "SquClick")
    encode(tone(tmp, "window", 0.25, "sine", "500:1400", 0.45), "WindowShow")
    encode(sequence(tmp, "ready", [tone(tmp, "r1", 0.18, "square", f"{NOTE['C5']}", 0.25), silence(tmp, "r2", 0.22),
                                   tone(tmp, "r3", 0.18, "square", f"{NOTE['C5']}", 0.25), silence(tmp, "r4", 0.22),
                                   tone(tmp, "r5", 0.45, "square", f"{NOTE['C6']}", 0.3, 0.2)]), "ReadyGO")
    whoosh = mix(tmp, "whoosh", [tone(tmp, "w1", 0.45, "pinknoise", "", 0.12, 0.3),
                                 tone(tmp, "w2", 0.45, "sine", "300:1200", 0.35, 0.2)])
    encode(whoosh, "EnterGamePage")
    encode(tone(tmp, "fill", 0.5, "square", "300:1100", 0.2, 0.15), "ExtraRewardFill")
    encode(sequence(tmp, "coin", [tone(tmp, "c1", 0.08, "square", f"{NOTE['B5']}", 0.25, 0.01),
                                  tone(tmp, "c2", 0.35, "square", f"{NOTE['E6']}", 0.25, 0.3)]), "TriggerCoinItem")
    encode(sequence(tmp, "star", notes(tmp, "s", [("C6", 0.07), ("E6", 0.07), ("G6", 0.07), ("C7", 0.3)])),
           "TriggerMustHitItem")
    encode(sequence(tmp, "triple", notes(tmp, "t", [("G4", 0.1), ("C5", 0.1), ("E5", 0.1), ("G5", 0.1), ("C6", 0.3)],
                                         "triangle", 0.5)), "TriggerTripleItem")
    chime = mix(tmp, "chime", [tone(tmp, "h1", 0.7, "sine", f"{NOTE['E6']}", 0.35, 0.6),
                               sequence(tmp, "h2", [silence(tmp, "h2a", 0.12),
                                                    tone(tmp, "h2b", 0.58, "sine", f"{NOTE['G6']}", 0.3, 0.5)])])
    encode(chime, "DrawPhone_getFragment")
    arpeggio = sequence(tmp, "arp", notes(tmp, "b", [("C5", 0.09), ("E5", 0.09), ("G5", 0.09), ("C6", 0.09)],
                                          "triangle", 0.45))
    chord = mix(tmp, "chord", [tone(tmp, "k1", 0.6, "triangle", f"{NOTE['C5']}", 0.3, 0.4),
                               tone(tmp, "k2", 0.6, "triangle", f"{NOTE['E5']}", 0.3, 0.4),
                               tone(tmp, "k3", 0.6, "triangle", f"{NOTE['G5']}", 0.3, 0.4)])
    encode(sequence(tmp, "bingo", [arpeggio, chord]), "Bingo")
    encode(sequence(tmp, "over", notes(tmp, "o", [("G4", 0.22), ("E4", 0.22), ("D4", 0.22), ("C4", 0.6)],
                                       "triangle", 0.5)), "GameOver")


def music(tmp):
    # Eight bars at 160 beats a minute (12 s), C - Am - F - G twice; the last bar leads back to the first.
    beat = 0.375
    melody = ["E5", "G5", "C6", "G5", "A5", "G5", "E5", "-", "F5", "A5", "C6", "A5", "G5", "F5", "D5", "-",
              "E5", "G5", "C6", "G5", "A5", "C6", "E6", "C6", "C6", "A5", "F5", "A5", "G5", "B4", "D5", "G5"]
    bass = ["C3", "G3", "A3", "E3", "F3", "C4", "G3", "D4"] * 2
    lead = sequence(tmp, "lead", [tone(tmp, f"m{i}", beat, "pluck", f"{NOTE[n]:.2f}", 0.35, 0.15) if n != "-" else
                                  silence(tmp, f"m{i}", beat) for i, n in enumerate(melody)])
    low = sequence(tmp, "bass", [tone(tmp, f"l{i}", beat * 2, "triangle", f"{NOTE[n]:.2f}", 0.3, 0.1)
                                 for i, n in enumerate(bass)])
    ticks = sequence(tmp, "ticks", [sequence(tmp, f"tk{i}", [tone(tmp, f"tka{i}", 0.03, "whitenoise", "", 0.06, 0.02),
                                                             silence(tmp, f"tkb{i}", beat - 0.03)])
                                    for i in range(32)])
    encode(mix(tmp, "bgm", [lead, low, ticks]), "MainBGM", "0")


def voices(tmp):
    for folder, (voice, letters) in VOICES.items():
        target = OUT / "BallNum" / folder
        if target.exists():
            shutil.rmtree(target)
        for number in range(1, 76):
            letter = letters[(number - 1) // 15]
            raw = tmp / f"{folder}-{number}-raw.wav"
            run("espeak-ng", "-v", voice, "-s", "150", "-w", str(raw), f"{letter}, {number}")
            clean = tmp / f"{folder}-{number}.wav"
            # Trim the silence espeak leaves around the words, and even out the loudness.
            run("sox", str(raw), "-r", RATE, "-c", "1", str(clean), "silence", "1", "0.02", "0.5%", "reverse",
                "silence", "1", "0.02", "0.5%", "reverse", "norm", "-3")
            encode(clean, f"BallNum/{folder}/{number}")


def main():
    for tool in ("sox", "espeak-ng", "oggenc"):
        if shutil.which(tool) is None:
            sys.exit(f"{tool} is needed to generate the sounds")
    with tempfile.TemporaryDirectory() as directory:
        tmp = pathlib.Path(directory)
        if "--only-voices" not in sys.argv:
            effects(tmp)
            music(tmp)
        if "--only-effects" not in sys.argv:
            voices(tmp)


if __name__ == "__main__":
    main()
