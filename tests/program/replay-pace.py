#!/usr/bin/env python3
"""The pace of a recorded game, read from its input tape (the layout is in the README): the
pictures it presented, the game's milliseconds from its first tick reading to its last picture,
and the longest time between two pictures. A game loop that waited for anything slow shows it
as a long gap. Prints "pictures N span_ms S longest_gap_ms G". Usage: replay-pace.py FILE"""
import struct
import sys
import zlib

TICKS_FAR, HELD_KEYS, POLLED, WAITED, FRAME = 0x80, 0x81, 0x82, 0x83, 0x84
ANSWER_EVENT = 1
ACTIVE, KEY_DOWN, KEY_UP, MOTION, BUTTON_DOWN, BUTTON_UP, RESIZE = 1, 2, 3, 4, 5, 6, 16


def tape_of(data):
    at = 8 + 2 + 1
    at += 1 + data[at]                         # the player's name
    at += 4 + 4                                # the archive's checksum, the seed
    length, packed = struct.unpack_from("<II", data, at)
    at += 8
    tape = zlib.decompress(data[at:at + packed])
    if len(tape) != length:
        sys.exit("the tape is not as long as its file says")
    return tape


class Reader:
    def __init__(self, tape):
        self.tape, self.at = tape, 0

    def byte(self):
        self.at += 1
        return self.tape[self.at - 1]

    def number(self):
        value, shift = 0, 0
        while True:
            part = self.byte()
            value |= (part & 0x7F) << shift
            shift += 7
            if not part & 0x80:
                return value

    def skip_event(self):
        kind = self.byte()
        if kind in (KEY_DOWN, KEY_UP):
            self.at += 3
            for _ in range(3):
                self.number()
        elif kind == MOTION:
            self.at += 2
            for _ in range(4):
                self.number()
        elif kind in (BUTTON_DOWN, BUTTON_UP):
            self.at += 3
            for _ in range(2):
                self.number()
        elif kind == ACTIVE:
            self.at += 2
        elif kind == RESIZE:
            self.number()
            self.number()


def pace(tape):
    reader = Reader(tape)
    ticks, first, last_picture, longest, pictures = 0, None, None, 0, 0
    while reader.at < len(tape):
        kind = reader.byte()
        if kind < TICKS_FAR or kind == TICKS_FAR:
            ticks += kind if kind < TICKS_FAR else reader.number()
            first = ticks if first is None else first
        elif kind == HELD_KEYS:
            for _ in range(reader.number()):
                reader.number()
                reader.byte()
        elif kind in (POLLED, WAITED):
            if reader.byte() == ANSWER_EVENT:
                reader.skip_event()
        elif kind == FRAME:
            reader.number()
            reader.number()
            if last_picture is not None:
                longest = max(longest, ticks - last_picture)
            last_picture = ticks
            pictures += 1
        else:
            sys.exit(f"unknown record {kind:#x} in the tape")
    return pictures, last_picture - first, longest


print("pictures %d span_ms %d longest_gap_ms %d" % pace(tape_of(open(sys.argv[1], "rb").read())))
