#!/usr/bin/env python3
"""Writes the case table of the control-type selection test from the type-selection rules text.

    scripts/generate_type_judgment_cases.py RULES_TEXT > tests/settings/TypeJudgmentCases.inc

RULES_TEXT is the Markdown text that holds the key table (order | key | control type | options |
second list), the "control" tables of the custom and the wave-custom keys and the numbered
rules for the modulation wheel and the mini presets. Every cell is read as a small phrase
language (quoted lists, ranges, "tokens of", "elements of", conditions by type or subtype); a
phrase this script does not know stops it with an error, so a changed rule cannot slip through.

Each emitted case is one initializer of the test's TypeJudgmentCase:
    { source, key, subtype, properties JSON, control type, options, second options, count }
where count is the mini-preset count the controller ends with, or keepsCount when the rule must
leave it alone. The build never runs this script; the generated file is committed.
"""

import json
import re
import sys

# What a case feeds to a property the rules read, and what the rules make of it.
TOKENS_TEXT = "A,,B, C"          # two commas in a row and a blank after a comma
TOKENS = ["A", "", "B", " C"]
ELEMENTS = ["X1", "X2", "X3"]
SECOND_ELEMENTS = ["Y1", "Y2"]
PLAIN_TEXT = "not an array"
KEY_VALUE = [{"name": "Low", "value": "1"}, {"name": "High", "value": "5"}]
UNKNOWN_CONTROL = "no_such_control"
NOTE_NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]


class RulesError(Exception):
    pass


# ---------------------------------------------------------------------------
# Reading the Markdown tables

def table_after(lines, header_pattern):
    """The body rows (lists of stripped cells) of the first table whose header matches."""
    for i, line in enumerate(lines):
        if re.match(header_pattern, line):
            rows = []
            for body in lines[i + 2:]:
                if not body.startswith("|"):
                    break
                rows.append([cell.strip() for cell in body.strip()[1:-1].split("|")])
            return rows
    raise RulesError("no table with header " + header_pattern)


def numbered_rule(lines, number, after_pattern):
    """The first line numbered `number` after the line that matches after_pattern."""
    start = next((i for i, line in enumerate(lines) if re.match(after_pattern, line)), None)
    for line in lines[start or 0:] if start is not None else []:
        if line.startswith("%d. " % number):
            return line
    raise RulesError("no rule %d" % number)


# ---------------------------------------------------------------------------
# Keys and control types

def parse_keys(cell):
    constants = re.findall(r"`(PARAMETER_[A-Z0-9_]+)`", cell)
    if constants:
        return constants
    literal = re.fullmatch(r'the key "([^"]+)"', cell)
    if literal:
        return ['juce::String ("%s")' % literal.group(1)]
    raise RulesError("unknown key cell: " + cell)


def parse_type_cell(cell, key_count):
    """('fixed', [type per key]) | ('subtypes', {subtype: type}, other) | ('custom',) | ('wave',)."""
    if re.fullmatch(r"\d+", cell):
        return ("fixed", [int(cell)] * key_count)
    second = re.fullmatch(r"(\d+); (\d+) for the second key", cell)
    if second:
        return ("fixed", [int(second.group(1)), int(second.group(2))])
    if cell == 'by the "control" text, below':
        return ("custom",)
    if cell == 'by the "control" property, below':
        return ("wave",)
    if cell.startswith("subtype "):
        mapping, other = {}, None
        for clause in cell[len("subtype "):].split(", "):
            m = re.fullmatch(r"(\d+) → (\d+)", clause)
            r = re.fullmatch(r"(\d+) to (\d+) → (\d+) to (\d+)", clause)
            s = re.fullmatch(r"(\d+) to (\d+) → (\d+)", clause)
            o = re.fullmatch(r"any other → (\d+)", clause)
            if m:
                mapping[int(m.group(1))] = int(m.group(2))
            elif r:
                a, b, c, d = map(int, r.groups())
                if b - a != d - c:
                    raise RulesError("uneven range: " + clause)
                for k in range(a, b + 1):
                    mapping[k] = c + k - a
            elif s:
                for k in range(int(s.group(1)), int(s.group(2)) + 1):
                    mapping[k] = int(s.group(3))
            elif o:
                other = int(o.group(1))
            else:
                raise RulesError("unknown subtype clause: " + clause)
        return ("subtypes", mapping, other)
    raise RulesError("unknown control type cell: " + cell)


# ---------------------------------------------------------------------------
# Option phrases: a cell is a list of clauses, each with a condition and an action, applied in order

def quoted_items(text):
    """'"1" to "16", "All"' -> ["1", ..., "16", "All"]; note-name ranges expand chromatically."""
    items = []
    for part in re.findall(r'"[^"]*"(?: to "[^"]*")?', text):
        span = re.fullmatch(r'"([^"]*)" to "([^"]*)"', part)
        if span:
            items.extend(expand_range(span.group(1), span.group(2)))
        else:
            items.append(part[1:-1])
    rest = re.sub(r'"[^"]*"(?: to "[^"]*")?', "", text)
    if rest.replace(",", "").strip():
        raise RulesError("unknown list text: " + text)
    return items


def note_number(name):
    m = re.fullmatch(r"([A-G]#?)(-?\d+)", name)
    if not m:
        return None
    return (int(m.group(2)) + 2) * 12 + NOTE_NAMES.index(m.group(1))


def expand_range(first, last):
    if first.isdigit() and last.isdigit():
        return [str(n) for n in range(int(first), int(last) + 1)]
    a, b = note_number(first), note_number(last)
    if a is None or b is None:
        raise RulesError("unknown range %s to %s" % (first, last))
    return ["%s%d" % (NOTE_NAMES[n % 12], n // 12 - 2) for n in range(a, b + 1)]


def split_clauses(cell):
    # "emptied; from ..." is one instruction in two clauses.
    return [c.strip() for c in cell.split("; ") if c.strip()] if cell else []


def parse_condition(clause):
    """Splits a leading 'subtype N:', 'N, M:' or 'N only:' condition off a clause."""
    m = re.match(r"subtype (\d+): (.*)", clause)
    if m:
        return ("subtype", {int(m.group(1))}), m.group(2)
    m = re.match(r"((?:\d+, )*\d+)(?: only)?: (.*)", clause)
    if m:
        return ("type", {int(n) for n in m.group(1).split(", ")}), m.group(2)
    return None, clause


def parse_action(body):
    """An action: ('set', items) | ('tokens', P) | ('if_exists_tokens', P) | ('elements', P)
    | ('clear',) | ('key_value',) | ('mini_presets',) | ('notes', items)."""
    body = re.sub(r" \((?:any subtype|in this order)\)$", "", body)
    m = re.fullmatch(r'(?:emptied, then )?the tokens of "(\w+)"|tokens of "(\w+)"', body)
    if m:
        return ("tokens", m.group(1) or m.group(2))
    m = re.fullmatch(r'when "(\w+)" exists: emptied and (?:the tokens of "(\w+)"|its tokens)', body)
    if m:
        if m.group(2) not in (None, m.group(1)):
            raise RulesError("condition and tokens differ: " + body)
        return ("if_exists_tokens", m.group(1))
    m = re.fullmatch(r'replaced by the elements of "(\w+)"', body)
    if m:
        return ("elements", m.group(1))
    if body == "emptied":
        return ("clear",)
    if body == 'from "key_value", below':
        return ("key_value",)
    if body == 'the numbers from 1 up to the count, then "All" (below)':
        return ("mini_presets",)
    m = re.fullmatch(r'the note names ("[^"]+" to "[^"]+"): .*?(?:\((\d+) names.*\))?', body)
    if m:
        names = quoted_items(m.group(1))
        if m.group(2) and len(names) != int(m.group(2)):
            raise RulesError("note range gives %d names: %s" % (len(names), body))
        return ("set", names)
    if body.startswith('"'):
        return ("set", quoted_items(body))
    raise RulesError("unknown option phrase: " + body)


def parse_list_cell(cell):
    return [(cond, parse_action(body)) for cond, body in map(parse_condition, split_clauses(cell))]


def properties_read(clauses):
    """Property name -> how the clauses read it ('tokens', 'if_exists_tokens', 'elements')."""
    read = {}
    for _, action in clauses:
        if action[0] in ("tokens", "if_exists_tokens", "elements"):
            read[action[1]] = action[0]
    return read


def condition_holds(cond, control_type, subtype):
    if cond is None:
        return True
    kind, values = cond
    return (control_type if kind == "type" else subtype) in values


def apply_clauses(clauses, control_type, subtype, props, rules):
    items = []
    for cond, action in clauses:
        if not condition_holds(cond, control_type, subtype):
            continue
        kind = action[0]
        if kind == "set":
            items = list(action[1])
        elif kind == "clear":
            items = []
        elif kind == "tokens":
            items = tokens_of(props.get(action[1]))
        elif kind == "if_exists_tokens":
            if action[1] in props:
                items = tokens_of(props[action[1]])
        elif kind == "elements":
            if isinstance(props.get(action[1]), list):
                items = [str(e) for e in props[action[1]]]
        elif kind == "key_value":
            items = None  # filled by the caller, for both lists together
        elif kind == "mini_presets":
            count = props.get("pattern_count", rules["default_count"])
            items = [str(n) for n in range(1, count + 1)] + ["All"]
    return items


def tokens_of(text):
    return text.split(",") if isinstance(text, str) and text else []


# ---------------------------------------------------------------------------
# Cases

class Case:
    def __init__(self, source, key, subtype, props, control_type, options, second, count=None):
        self.source, self.key, self.subtype, self.props = source, key, subtype, props
        self.control_type, self.options, self.second, self.count = control_type, options, second, count


def sample_properties(read, include_conditional):
    props = {}
    for name, how in read.items():
        if how == "tokens" or (how == "if_exists_tokens" and include_conditional):
            props[name] = TOKENS_TEXT
    return props


def subtypes_to_try(type_rule, clauses):
    """Subtypes that show every branch: each mapped one (of a long map its ends and those whose
    type a list names), then one that the map lacks."""
    named_subtypes = {v for cond, _ in clauses if cond and cond[0] == "subtype" for v in cond[1]}
    if type_rule[0] != "subtypes":
        return sorted({0} | named_subtypes)
    mapping = type_rule[1]
    if len(mapping) <= 6:
        chosen = set(mapping)
    else:
        named_types = {v for cond, _ in clauses if cond and cond[0] == "type" for v in cond[1]}
        chosen = {min(mapping), max(mapping)} | {s for s, t in mapping.items() if t in named_types}
    if type_rule[2] is not None:
        chosen.add(0)  # the subtype of a setting that gives none, under "any other"
    return sorted(chosen | named_subtypes) + [max(mapping) + 2]


def type_for(type_rule, key_position, subtype, title_only):
    if type_rule[0] == "fixed":
        return type_rule[1][key_position]
    mapping, other = type_rule[1], type_rule[2]
    return mapping.get(subtype, other if other is not None else title_only)


def key_rule_cases(row, rules):
    order, key_cell, type_cell, first_cell, second_cell = row
    keys = parse_keys(key_cell)
    type_rule = parse_type_cell(type_cell, len(keys))
    if type_rule[0] in ("custom", "wave"):
        return []
    first, second = parse_list_cell(first_cell), parse_list_cell(second_cell)
    read = {**properties_read(first), **properties_read(second)}
    cases = []

    def add(source, key_position, subtype, props):
        control_type = type_for(type_rule, key_position, subtype, rules["title_only"])
        options = apply_clauses(first, control_type, subtype, props, rules)
        seconds = apply_clauses(second, control_type, subtype, props, rules)
        count = None
        if options is None:
            options = [str(kv["name"]) for kv in props.get("key_value", [])]
            seconds = [str(kv["value"]) for kv in props.get("key_value", [])]
        if any(action[0] == "mini_presets" for _, action in first):
            count = props.get("pattern_count")
        cases.append(Case("rule %s%s" % (order, source), keys[key_position], subtype, props,
                          control_type, options, seconds, count))

    base = sample_properties(read, include_conditional=False)
    if any(action[0] == "key_value" for _, action in first):
        base["key_value"] = KEY_VALUE
    for key_position in range(len(keys)):
        if any(action[0] == "mini_presets" for _, action in first):
            counts = [None, 0, 3] if key_position == 0 else [3]
            for count in counts:
                props = dict(base) if count is None else dict(base, pattern_count=count)
                add(", %s" % ("no pattern_count" if count is None else "pattern_count %d" % count),
                    key_position, 0, props)
            continue
        subtypes = subtypes_to_try(type_rule, first + second) if key_position == 0 else [0]
        for subtype in subtypes:
            add(", subtype %d" % subtype, key_position, subtype, dict(base))

    # A property read only under a condition gets the cases that show both outcomes.
    subtypes = subtypes_to_try(type_rule, first + second)

    def subtype_reading(name):
        for s in subtypes:
            t = type_for(type_rule, 0, s, rules["title_only"])
            if any(action[1:2] == (name,) and condition_holds(cond, t, s) for cond, action in first + second):
                return s
        raise RulesError("rule %s never reads %s" % (order, name))

    for name in (n for n, how in read.items() if how == "if_exists_tokens"):
        s = subtype_reading(name)
        add(", subtype %d, with %s" % (s, name), 0, s, dict(base, **{name: TOKENS_TEXT}))
    arrays = [n for n, how in read.items() if how == "elements"]
    if arrays:
        s = subtype_reading(arrays[0])
        add(", subtype %d, with arrays" % s, 0, s,
            dict(base, **{n: (ELEMENTS if i == 0 else SECOND_ELEMENTS) for i, n in enumerate(arrays)}))
        add(", subtype %d, with plain texts" % s, 0, s, dict(base, **{n: PLAIN_TEXT for n in arrays}))
    return cases


def custom_cases(rows, key, rules):
    cases = []
    for control_cell, type_cell, options_cell in rows:
        control = UNKNOWN_CONTROL if control_cell == "anything else" else quoted_items(control_cell)[0]
        clauses = parse_list_cell(options_cell)
        props = {"control": control, "optionlabel": TOKENS_TEXT}
        cases.append(Case('custom control "%s"' % control, key, 0, props, int(type_cell),
                          apply_clauses(clauses, int(type_cell), 0, props, rules), []))
    return cases


def wave_list_clauses(cell):
    """'`options` = the elements of "list1"; `secondOptions` = the elements of "list2"'."""
    lists = {"options": None, "secondOptions": None}
    for clause in split_clauses(cell):
        m = re.fullmatch(r'`(options|secondOptions)` = the elements of "(\w+)"', clause)
        if not m:
            raise RulesError("unknown wave list phrase: " + clause)
        lists[m.group(1)] = m.group(2)
    return lists


def wave_cases(rows, key, default_control, rules):
    cases = []
    for control_cell, type_cell, lists_cell in rows:
        control = UNKNOWN_CONTROL if control_cell == "anything else" else quoted_items(control_cell)[0]
        lists = wave_list_clauses(lists_cell)
        arrays = [p for p in lists.values() if p]
        props = {p: (ELEMENTS if i == 0 else SECOND_ELEMENTS) for i, p in enumerate(arrays)}
        expected = [list(props.get(lists[name], [])) if lists[name] else [] for name in ("options", "secondOptions")]
        cases.append(Case('wave control "%s"' % control, key, 0, dict(props, control=control),
                          int(type_cell), *expected))
        if control == default_control:
            cases.append(Case("wave without control", key, 0, dict(props), int(type_cell), *expected))
    return cases


def read_rules(text):
    lines = text.splitlines()
    key_rows = table_after(lines, r"\| order \| key \| control type \|")  # the 77 key rules
    if len(key_rows) != 77 or [int(r[0]) for r in key_rows] != list(range(1, 78)):
        raise RulesError("the key table has %d lines, not 1 to 77" % len(key_rows))
    custom_rows = table_after(lines, r'\| "control" \| control type \| options \|')
    wave_rows = table_after(lines, r'\| "control" \| control type \| lists \|')

    table_header = r"\| order \| key \| control type \|"
    title_only = re.search(r"Set `controlType` to (\d+) \(a row with its title only\)", text)
    default_count = re.search(r'"pattern_count" when the setting has it, else (\d+)\.',
                              numbered_rule(lines, 6, table_header))
    default_control = re.search(r'or "(\w+)" when the setting has no such property',
                                numbered_rule(lines, 4, table_header))
    if not (title_only and default_count and default_control):
        raise RulesError("the numbered rules have changed")
    rules = {"title_only": int(title_only.group(1)), "default_count": int(default_count.group(1))}

    keys = {row[2]: parse_keys(row[1])[0] for row in key_rows if row[2].startswith("by the")}
    cases = []
    for row in key_rows:
        cases.extend(key_rule_cases(row, rules))
    cases.extend(custom_cases(custom_rows, keys['by the "control" text, below'], rules))
    cases.extend(wave_cases(wave_rows, keys['by the "control" property, below'], default_control.group(1), rules))
    cases.append(Case("no rule", 'juce::String ("no_such_key")', 0, {}, rules["title_only"], [], []))
    return cases


# ---------------------------------------------------------------------------
# Writing

def cpp_text(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def cpp_list(items):
    return "{ " + ", ".join(cpp_text(i) for i in items) + " }" if items else "{}"


def emit(cases):
    out = ["// Generated by scripts/generate_type_judgment_cases.py from the type-selection rules text.",
           "// Do not edit; run the script again when the rules change.",
           "// { source, key, subtype, properties, controlType, options, secondOptions, miniPresetCount }"]
    for c in cases:
        out.append("{ %s, %s, %d, R\"json(%s)json\", %d," % (cpp_text(c.source), c.key, c.subtype,
                                                           json.dumps(c.props), c.control_type))
        out.append("  %s," % cpp_list(c.options))
        out.append("  %s, %s }," % (cpp_list(c.second), "keepsCount" if c.count is None else str(c.count)))
    return "\n".join(out) + "\n"


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        text = f.read()
    try:
        cases = read_rules(text)
    except RulesError as error:
        sys.stderr.write("%s: %s\n" % (argv[1], error))
        return 1
    sys.stdout.write(emit(cases))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
