#!/usr/bin/env python3
"""How often the Russian voice puts the stress right, on a ground truth from a stress dictionary.

The ground truth is every word form of Debian's mueller7accent-dict (its Russian marks the
stressed vowel as a capital: человЕк) that has one mark, two vowels or more, and the same stress
wherever it stands (homographs such as зАмок and замОк are left out). Each form is then given to
espeak-ng plain, with the learner's apostrophe after the stressed vowel, and with a combining
acute (U+0301), and spoken by Quillow from a list that holds it with the apostrophe
(`quillow say N --ipa`). The stress is read from the IPA: the vowel that follows the first
primary stress mark. Prints a Markdown table of the share right per set of forms.

Usage: tools/measure_stress.py build/quillow
"""
import collections
import ctypes
import gzip
import os
import re
import subprocess
import sys
import tempfile

DICTIONARY = "/usr/share/dictd/mueller7accent.dict.dz"
VOWELS = "аеёиоуыэюя"
IPA_VOWELS = set("iʌaɑyuoɪeɛɵɔəɐæ")
HERE = os.path.dirname(os.path.abspath(__file__))


def ground_truth():
    """{form: stressed vowel index} and {form: occurrences} of the unambiguous marked forms."""
    text = gzip.open(DICTIONARY).read().decode("utf-8", "replace")
    stresses = collections.defaultdict(set)
    counts = collections.Counter()
    for token in re.findall(r"[а-яёА-ЯЁ]+", text):
        capitals = [k for k, c in enumerate(token) if c.isupper()]
        if len(capitals) != 1 or token[capitals[0]].lower() not in VOWELS:
            continue
        form = token.lower()
        vowels = [k for k, c in enumerate(form) if c in VOWELS]
        if len(vowels) < 2:
            continue
        stresses[form].add(vowels.index(capitals[0]))
        counts[form] += 1
    truth = {form: next(iter(s)) for form, s in stresses.items() if len(s) == 1}
    return truth, counts, sum(1 for s in stresses.values() if len(s) > 1)


def marked(form, vowel, mark):
    vowels = [k for k, c in enumerate(form) if c in VOWELS]
    at = vowels[vowel] + 1
    return form[:at] + mark + form[at:]


def stressed_vowel(ipa):
    """The vowel after the first primary stress mark, counted among the IPA's vowels (a vowel
    followed by ^, which espeak-ng writes for a soft sign before a consonant, is none)."""
    count = 0
    stressed = False
    for k, c in enumerate(ipa):
        if c == "ˈ" and not stressed:
            stressed = True
        elif c in IPA_VOWELS and ipa[k + 1:k + 2] != "^":
            if stressed:
                return count
            count += 1
    return None


class Espeak:
    def __init__(self):
        self.library = ctypes.CDLL("libespeak-ng.so.1")
        if self.library.espeak_Initialize(2, 0, None, 0x8000) <= 0:
            sys.exit("espeak-ng's data is missing")
        self.library.espeak_SetVoiceByName(b"ru")
        self.library.espeak_TextToPhonemes.restype = ctypes.c_char_p

    def ipa(self, text):
        pointer = ctypes.pointer(ctypes.c_char_p(text.encode()))
        cursor = ctypes.cast(pointer, ctypes.POINTER(ctypes.c_void_p))
        clauses = []
        while cursor.contents.value:
            clauses.append(self.library.espeak_TextToPhonemes(cursor, 1, 2).decode())
        return " ".join(clauses)


def stored_letters():
    """Cyrillic letter -> the byte a list stores, from the program's letter table."""
    source = open(os.path.join(HERE, "..", "src", "cyrillic", "letter_codes.cpp")).read()
    letters = {m.group(2): m.group(1) for m in re.finditer(r'\{(\d+), (?:true|false), "(.)"', source)}
    table = {letter: bytes([int(code)]) for letter, code in letters.items()}
    for latin, letter in re.findall(r"\{'(.)', \"(.)\"\}", source):
        table[letter] = latin.encode()
    table["'"] = b"'"
    return table


def quillow_stresses(quillow, forms, truth):
    """The stressed vowel of each form as `quillow say --ipa` speaks it with its apostrophe."""
    table = stored_letters()
    found = {}
    with tempfile.TemporaryDirectory() as folder:
        chunks = []
        for form in forms:
            stored = b"".join(table[c] for c in marked(form, truth[form], "'"))
            if len(stored) <= 32:
                chunks.append((form, stored))
        lists = [chunks[k:k + 200] for k in range(0, len(chunks), 200)][:999]
        for number, pairs in enumerate(lists, start=1):
            with open(os.path.join(folder, f"RUSS{number}.DAT"), "wb") as out:
                out.write(b"".join(b"w," + stored + b"," for _, stored in pairs))
            printed = subprocess.run([quillow, "--lists", folder, "say", str(number), "--ipa"],
                                     capture_output=True, check=True).stdout.decode()
            for (form, _), line in zip(pairs, printed.splitlines()):
                found[form] = stressed_vowel(line.split("\t")[2])
    return found


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    truth, counts, homographs = ground_truth()
    ranked = sorted(truth, key=lambda form: (-counts[form], form))
    sets = [
        ("the 500 most frequent forms", ranked[:500]),
        ("the 5,000 most frequent forms", ranked[:5000]),
        ("forms stressed on ё", [f for f in ranked if f[[k for k, c in enumerate(f) if c in VOWELS][truth[f]]] == "ё"]),
        ("every form", ranked),
    ]
    espeak = Espeak()
    quillow = quillow_stresses(sys.argv[1], ranked, truth)
    print(f"Ground truth: {len(truth)} forms of {DICTIONARY} ({homographs} homographs left out).")
    print()
    print("| forms | count | espeak-ng, plain | espeak-ng, apostrophe | espeak-ng, U+0301 | Quillow, apostrophe |")
    print("|---|---|---|---|---|---|")
    for name, forms in sets:
        right = [0, 0, 0]
        for form in forms:
            for k, text in enumerate((form, marked(form, truth[form], "'"),
                                      marked(form, truth[form], "\u0301"))):
                right[k] += stressed_vowel(espeak.ipa(text)) == truth[form]
        spoken = [f for f in forms if f in quillow]
        quillow_right = sum(quillow[f] == truth[f] for f in spoken)
        shares = [f"{100 * r / len(forms):.1f} %" for r in right]
        print(f"| {name} | {len(forms)} | {' | '.join(shares)} | "
              f"{100 * quillow_right / len(spoken):.1f} % of {len(spoken)} |")


if __name__ == "__main__":
    main()
