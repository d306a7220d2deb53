#!/usr/bin/env python3
"""Builds resources/Out_Module/MultiLanguageData.json from the per-language text files in texts/.

Each texts/<code>.txt holds one "Key = text" line per text key ("#" starts a comment line). In a text,
"\\n" is a line break, and a text wrapped in double quotes keeps its surrounding spaces. Key numbers
come from the LanguageAreaEnum declaration in src/ui/LanguageEnums.h.

The script refuses to write the asset when a language misses a key or has an unknown one, when a
format text's placeholders differ from the English text's, when a brace is malformed, when a text
holds a currency sign, when Money_Multiple is not a positive integer, or when two English texts are
the same apart from letter case (texts are also looked up by their English wording).

Usage: tools/l10n/build_texts.py [--check]   (--check validates without writing)
"""
import json
import pathlib
import re
import sys
import unicodedata

ROOT = pathlib.Path(__file__).resolve().parents[2]
TEXTS = pathlib.Path(__file__).resolve().parent / "texts"
HEADER = ROOT / "src/ui/LanguageEnums.h"
OUTPUT = ROOT / "resources/Out_Module/MultiLanguageData.json"

# Language number (LanguageCountryEnum) -> text file name.
LANGUAGES = [(0, "en"), (1, "ja"), (2, "ko"), (3, "hi"), (4, "ru"), (5, "pt-BR"), (6, "de"), (7, "fr"), (8, "zh-TW")]


def read_keys():
    text = HEADER.read_text(encoding="utf-8")
    block = re.search(r"enum class LanguageAreaEnum[^{]*\{(.*?)\};", text, re.S).group(1)
    keys = {}
    for name, number in re.findall(r"(\w+)\s*=\s*(\d+)", block):
        keys[name] = int(number)
    return keys


def read_texts(path):
    texts = {}
    problems = []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        if " = " not in line:
            problems.append(f"{path.name}:{number}: expected 'Key = text'")
            continue
        key, value = line.split(" = ", 1)
        key = key.strip()
        if len(value) >= 2 and value[0] == '"' and value[-1] == '"':
            value = value[1:-1]
        value = value.replace("\\n", "\n")
        if key in texts:
            problems.append(f"{path.name}:{number}: {key} given twice")
        texts[key] = value
    return texts, problems


def placeholders(text):
    """The placeholder numbers of a format, or None when its braces are malformed."""
    found = []
    i = 0
    while i < len(text):
        c = text[i]
        if c in "{}" and text[i + 1:i + 2] == c:
            i += 2
            continue
        if c == "}":
            return None
        if c == "{":
            m = re.match(r"\{(\d+)\}", text[i:])
            if not m:
                return None
            found.append(int(m.group(1)))
            i += len(m.group(0))
            continue
        i += 1
    return sorted(found)


def main():
    check_only = "--check" in sys.argv[1:]
    keys = read_keys()
    problems = []
    tables = {}
    for number, code in LANGUAGES:
        texts, file_problems = read_texts(TEXTS / f"{code}.txt")
        problems += file_problems
        for key in keys:
            if key not in texts:
                problems.append(f"{code}: missing {key}")
        for key in texts:
            if key not in keys:
                problems.append(f"{code}: unknown key {key}")
        tables[number] = (code, texts)

    english = tables[0][1]
    seen = {}
    for key, text in english.items():
        folded = text.lower()
        if folded in seen:
            problems.append(f"en: {key} has the same English text as {seen[folded]}: {text!r}")
        seen[folded] = key

    for number, (code, texts) in tables.items():
        for key, text in texts.items():
            if key not in keys or key not in english:
                continue
            mine, reference = placeholders(text), placeholders(english[key])
            if mine is None:
                problems.append(f"{code}: {key} has a malformed brace: {text!r}")
            elif mine != reference:
                problems.append(f"{code}: {key} has placeholders {mine}, English has {reference}")
            signs = [c for c in text if unicodedata.category(c) == "Sc"]
            if signs:
                problems.append(f"{code}: {key} holds a currency sign {''.join(signs)!r}")
        multiple = texts.get("Money_Multiple", "")
        if not multiple.isdigit() or int(multiple) <= 0:
            problems.append(f"{code}: Money_Multiple must be a positive integer, not {multiple!r}")

    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    if check_only:
        return 0

    units = []
    for number, (code, texts) in sorted(tables.items()):
        areas = [{"area": keys[key], "value": texts[key]} for key in sorted(keys, key=keys.get)]
        units.append({"country": number, "value_allAreas": areas})
    OUTPUT.write_text(json.dumps({"languageUnits": units}, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print(f"wrote {OUTPUT.relative_to(ROOT)}: {len(units)} languages x {len(keys)} texts")
    return 0


if __name__ == "__main__":
    sys.exit(main())
