#!/usr/bin/env python3
"""Fails when a narrow string literal under src/ holds a character beyond ASCII and is not read as UTF-8.

A plain "..." literal becomes a juce::String through const char*, which takes each byte as one
character: "\\xe2\\x80\\x94" shows as three garbled characters instead of a dash. Such a literal
(written with raw bytes, \\x or octal escapes of 0x80 and above, \\u or \\U, also split over adjacent
literals) must be the first argument of juce::CharPointer_UTF8 or juce::String::fromUTF8. Byte
searches over raw text (find_first_not_of) are left alone: they never show their literal.

    check_text_literals.py <src folder>    checks the sources, lists each unwrapped literal
    check_text_literals.py --self-test     checks the rules themselves
"""

import pathlib
import re
import sys

WRAPPERS = re.compile(r"(CharPointer_UTF8|fromUTF8|find_first_not_of)\s*\(\s*$")
ESCAPE = re.compile(r"\\(x[0-9a-fA-F]+|[0-7]{1,3}|u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|.)", re.DOTALL)
PREFIX = re.compile(r"(u8|u|U|L)?R?$")
WORD_BEFORE = re.compile(r"\w*$")


def is_wide_text(body, raw):
    """Whether the body of a literal, as written between its quotes, holds a non-ASCII character."""
    if any(ord(c) > 0x7F for c in body):
        return True
    if raw:
        return False
    for match in ESCAPE.finditer(body):
        escape = match.group(1)
        if escape[0] in "uU":
            return True
        if escape[0] == "x" and int(escape[1:], 16) > 0x7F:
            return True
        if escape[0] in "01234567" and int(escape, 8) > 0x7F:
            return True
    return False


def tokens(text):
    """Yields (start, end, body, prefix) for string literals; comments and character literals skipped."""
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
        elif c == "'":
            # A digit separator (1'000) is no character literal.
            word = WORD_BEFORE.search(text[max(0, i - 40):i]).group(0)
            if word and word not in ("u8", "u", "U", "L"):
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
        elif c == '"':
            prefix = PREFIX.search(text[max(0, i - 3):i]).group(0)
            word_before = i - len(prefix) > 0 and (text[i - len(prefix) - 1].isalnum() or text[i - len(prefix) - 1] == "_")
            if word_before:
                prefix = ""
            if prefix.endswith("R"):
                delimiter_end = text.find("(", i)
                delimiter = text[i + 1:delimiter_end]
                close = text.find(")" + delimiter + '"', delimiter_end)
                end = n if close < 0 else close + len(delimiter) + 2
                yield i - len(prefix), end, text[delimiter_end + 1:close], prefix
                i = end
            else:
                j = i + 1
                while j < n and text[j] != '"':
                    j += 2 if text[j] == "\\" else 1
                yield i - len(prefix), j + 1, text[i + 1:j], prefix
                i = j + 1
        else:
            i += 1


def literal_groups(text):
    """Adjacent literals (joined by the compiler) as (start, end, bodies, prefixes)."""
    group = None
    for start, end, body, prefix in tokens(text):
        if group is not None and text[group[1]:start].strip() == "":
            group = (group[0], end, group[2] + [body], group[3] + [prefix])
            continue
        if group is not None:
            yield group
        group = (start, end, [body], [prefix])
    if group is not None:
        yield group


def unwrapped_literals(text):
    """(line, literal) for each narrow non-ASCII literal group that is not read as UTF-8."""
    for start, end, bodies, prefixes in literal_groups(text):
        if any(p.rstrip("R") in ("u", "U", "L") for p in prefixes):
            continue
        if not any(is_wide_text(body, p.endswith("R")) for body, p in zip(bodies, prefixes)):
            continue
        if WRAPPERS.search(text[max(0, start - 80):start]):
            continue
        yield text.count("\n", 0, start) + 1, text[start:end]


def check(src):
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        text = file.read_text(encoding="utf-8", errors="surrogateescape")
        for line, literal in unwrapped_literals(text):
            yield file.relative_to(src).as_posix(), line, literal


SELF_TEST_CASES = [
    ('const char* t = "dash \\xe2\\x80\\x94 here";', 1),
    ('auto t = juce::String ("a \\xc2\\xb7 b");', 1),
    ('auto t = juce::String (juce::CharPointer_UTF8 ("a \\xc2\\xb7 b"));', 0),
    ('auto t = juce::String::fromUTF8 ("  \\xe2\\x9c\\x93  Done");', 0),
    ('auto t = juce::String::fromUTF8 ("one "\n    "two \\xe2\\x80\\x94");', 0),
    ('const char* t = "one "\n    "two \\xe2\\x80\\x94";', 1),
    ('auto t = "caf\\u00e9";', 1),
    ('auto t = u8"caf\\u00e9";', 1),
    ('auto t = L"caf\\u00e9";', 0),
    ('auto t = "\\303\\251";', 1),
    ('auto t = "\\101\\x41 plain";', 0),
    ('auto t = "caf\u00e9";', 1),
    ('// "caf\\xc3\\xa9" in a comment\nauto t = "cafe";', 0),
    ('/* "\\xc3\\xa9" */ auto c = \'"\'; auto t = "\\\\xc3";', 0),
    ('auto n = 1\'000; auto t = "\\xc3\\xa9";', 1),
    ('auto t = R"(\\xc3)"; auto u = R"x(caf\u00e9)x";', 1),
    ('auto start = view.find_first_not_of (" \\t\\xef\\xbb\\xbf");', 0),
]


def self_test():
    failures = 0
    for text, expected in SELF_TEST_CASES:
        found = list(unwrapped_literals(text))
        if len(found) != expected:
            failures += 1
            print(f"rule fault: {text!r} gives {len(found)} finding(s), expected {expected}")
    return 1 if failures else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) != 2:
        print(__doc__)
        return 2
    found = list(check(pathlib.Path(argv[1])))
    for source, line, literal in found:
        print(f"src/{source}:{line}: {literal} holds non-ASCII text that is not read as UTF-8")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
