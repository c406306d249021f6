#!/usr/bin/env python3
"""Writes the factory SysEx banks embedded in the application.

The banks carry neutral initial content (zeroed mini presets, plain
waveforms); only their framing follows the instruments' protocol.
Run from anywhere: python3 tools/make_factory_banks.py
"""

import math
import pathlib
import sys

OUT_DIR = pathlib.Path(__file__).resolve().parent.parent / "src" / "resources" / "binary"

MAKER = bytes([0x00, 0x3B, 0x6E])

# Mini-preset banks: file name, model bytes, length of a block's first message, of the other 17.
MINI_PRESET_BANKS = [
    ("miniPresetBank51.syx", bytes([0x00, 0x01, 0x51]), 87, 127),
    ("miniPresetBank3C.syx", bytes([0x00, 0x01, 0x3C]), 71, 63),
    ("miniPresetBank36.syx", bytes([0x00, 0x01, 0x36]), 71, 103),
]
BLOCKS = 10
MESSAGES_PER_BLOCK = 18

ORNA_MODEL = bytes([0x00, 0x01, 0x39])
TRANSIENT_SLOTS = range(32, 49)
WAVETABLE_SLOTS = range(64, 87)
PACKETS_PER_SLOT = 64
SAMPLES_PER_PACKET = 128
NAME_LENGTH = 16
WAVETABLE_MESSAGE_LENGTH = 324


def mini_preset_message(model, block, number, length):
    header = bytes([0xF0]) + MAKER + model + bytes([0x00, 0x78, 0x01, 0x0A, block, 0x11, number])
    return header + bytes(length - len(header) - 1) + bytes([0xF7])


def mini_preset_bank(model, first_length, other_length):
    out = bytearray()
    for block in range(BLOCKS):
        for number in range(MESSAGES_PER_BLOCK):
            out += mini_preset_message(model, block, number, first_length if number == 0 else other_length)
    return bytes(out)


def pack_7_in_8(data):
    """Each group of 7 bytes becomes a byte of their high bits followed by their low 7 bits."""
    out = bytearray()
    for start in range(0, len(data), 7):
        group = data[start:start + 7]
        out.append(sum(((b >> 7) & 1) << k for k, b in enumerate(group)))
        out += bytes(b & 0x7F for b in group)
    return bytes(out)


def morph(shape, phase, amount):
    """A sine that turns into the given shape as amount goes from 0 to 1."""
    sine = math.sin(2 * math.pi * phase)
    target = {
        "Sine": sine,
        "Triangle": 4 * phase if phase < 0.25 else 2 - 4 * phase if phase < 0.75 else 4 * phase - 4,
        "Saw": 2 * phase if phase < 0.5 else 2 * phase - 2,
        "Square": 1.0 if phase < 0.5 else -1.0,
    }[shape]
    return (1 - amount) * sine + amount * target


WAVE_SHAPES = ["Sine", "Triangle", "Saw", "Square"]


def wavetable_samples(slot, packet):
    shape = WAVE_SHAPES[(slot - WAVETABLE_SLOTS.start) % len(WAVE_SHAPES)]
    amount = packet / (PACKETS_PER_SLOT - 1)
    return [morph(shape, i / SAMPLES_PER_PACKET, amount) for i in range(SAMPLES_PER_PACKET)]


def transient_samples(slot, packet):
    """A decaying sine burst over the slot's 64 packets, pitched by the slot."""
    cycles_per_packet = 1 + (slot - TRANSIENT_SLOTS.start) % 8
    out = []
    for i in range(SAMPLES_PER_PACKET):
        t = (packet * SAMPLES_PER_PACKET + i) / (PACKETS_PER_SLOT * SAMPLES_PER_PACKET)
        out.append(math.exp(-6 * t) * math.sin(2 * math.pi * cycles_per_packet * (packet + i / SAMPLES_PER_PACKET)))
    return out


def slot_name(slot):
    if slot in TRANSIENT_SLOTS:
        return "Burst %d" % slot
    return "%s %d" % (WAVE_SHAPES[(slot - WAVETABLE_SLOTS.start) % len(WAVE_SHAPES)], slot)


def wavetable_message(slot, packet, name, samples):
    data = bytearray()
    for s in samples:
        value = max(-32768, min(32767, int(round(s * 32767)))) & 0xFFFF
        data += bytes([value >> 8, value & 0xFF])
    payload = name.encode("ascii").ljust(NAME_LENGTH, b"\0")[:NAME_LENGTH] + pack_7_in_8(bytes(data))
    header = bytes([0xF0]) + MAKER + ORNA_MODEL + bytes([0x00, 0x74, 0x5D, slot, packet, 0x00])
    message = header + payload + bytes([sum(payload) & 0x7F, 0xF7])
    assert len(message) == WAVETABLE_MESSAGE_LENGTH
    return message


def orna_factory():
    out = bytearray()
    for slot in list(TRANSIENT_SLOTS) + list(WAVETABLE_SLOTS):
        render = transient_samples if slot in TRANSIENT_SLOTS else wavetable_samples
        for packet in range(PACKETS_PER_SLOT):
            out += wavetable_message(slot, packet, slot_name(slot), render(slot, packet))
    return bytes(out)


def write(name, data):
    path = OUT_DIR / name
    path.write_bytes(data)
    print("%s: %d bytes" % (path, len(data)))


def main():
    OUT_DIR.mkdir(parents=True, exist_ok=True)
    for name, model, first_length, other_length in MINI_PRESET_BANKS:
        write(name, mini_preset_bank(model, first_length, other_length))
    write("ornaFactory.syx", orna_factory())
    return 0


if __name__ == "__main__":
    sys.exit(main())
