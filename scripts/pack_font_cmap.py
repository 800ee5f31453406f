#!/usr/bin/env python3
"""Rewrites a TrueType font's character map as a few long ranges, in place.

Qt's PDF writer maps each embedded font's glyphs back to characters by looking up all 65,536
characters of the basic plane in the font's map, and a lookup is a binary search over the map's
ranges. The merged text fonts had 156 short ranges; the same map written as a handful of long
ranges, whose unmapped characters point at glyph 0 (which every reader takes as "no glyph"),
answers every lookup the same in two or three steps. Two runs are not joined across a stretch of
MAX_UNMAPPED_STRETCH unmapped characters or more, though: asked for the next mapped character,
FreeType steps through a range's unmapped entries one at a time, and its auto-hinter (which
hints these fonts, since they carry no hinting programs) asks that at the start of every
script's ranges when it first meets a font. Only the 'cmap' table changes; the other tables are
copied byte for byte and the checksums are made again.

Usage: pack_font_cmap.py FONT.ttf [FONT.ttf ...]
"""
import struct
import sys

# A map subtable's length is a 16-bit number, so its glyph array stays below 32,000 entries.
MAX_ARRAY_ENTRIES = 30000
# The longest stretch of unmapped characters a range may hold (see above).
MAX_UNMAPPED_STRETCH = 2048


def read_tables(data):
    count = struct.unpack(">H", data[4:6])[0]
    tables = []
    for i in range(count):
        tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        tables.append((tag, data[offset:offset + length]))
    return data[:4], tables


def format4_mapping(sub):
    segx2 = struct.unpack(">H", sub[6:8])[0]
    n = segx2 // 2
    ends = struct.unpack(">%dH" % n, sub[14:14 + segx2])
    starts = struct.unpack(">%dH" % n, sub[16 + segx2:16 + 2 * segx2])
    deltas = struct.unpack(">%dh" % n, sub[16 + 2 * segx2:16 + 3 * segx2])
    range_at = 16 + 3 * segx2
    offsets = struct.unpack(">%dH" % n, sub[range_at:range_at + segx2])
    mapping = {}
    for i in range(n):
        for code in range(starts[i], ends[i] + 1):
            if code == 0xFFFF:
                continue
            if offsets[i] == 0:
                glyph = (code + deltas[i]) & 0xFFFF
            else:
                at = range_at + 2 * i + offsets[i] + 2 * (code - starts[i])
                glyph = struct.unpack(">H", sub[at:at + 2])[0]
                if glyph:
                    glyph = (glyph + deltas[i]) & 0xFFFF
            if glyph:
                mapping[code] = glyph
    return mapping


def unicode_mapping(cmap):
    count = struct.unpack(">H", cmap[2:4])[0]
    found = None
    for i in range(count):
        platform, encoding, offset = struct.unpack(">HHI", cmap[4 + 8 * i:12 + 8 * i])
        fmt = struct.unpack(">H", cmap[offset:offset + 2])[0]
        if (platform, encoding) != (3, 1) or fmt != 4:
            raise SystemExit("only fonts with a single Windows Unicode format 4 map are packed")
        found = format4_mapping(cmap[offset:])
    if count != 1 or found is None:
        raise SystemExit("only fonts with a single Windows Unicode format 4 map are packed")
    return found


def ranges_of(codes):
    """Runs of mapped characters, then the closest runs joined while the array has room and the
    stretch between them is short."""
    runs = []
    for code in codes:
        if runs and code == runs[-1][1] + 1:
            runs[-1][1] = code
        else:
            runs.append([code, code])
    while len(runs) > 1:
        gaps = [(runs[i + 1][0] - runs[i][1], i) for i in range(len(runs) - 1)]
        gap, i = min(gaps)
        if gap > MAX_UNMAPPED_STRETCH:
            break
        span = sum(end - start + 1 for start, end in runs) + gap - 1
        if span > MAX_ARRAY_ENTRIES:
            break
        runs[i:i + 2] = [[runs[i][0], runs[i + 1][1]]]
    return runs


def packed_cmap(mapping):
    ranges = ranges_of(sorted(mapping))
    n = len(ranges) + 1  # and the closing 0xFFFF range
    ends, starts, deltas, offsets, array = [], [], [], [], []
    for i, (start, end) in enumerate(ranges):
        ends.append(end)
        starts.append(start)
        deltas.append(0)
        # Each range's glyphs follow in the array; the offset counts from the range's own entry.
        offsets.append(2 * (n - i) + 2 * len(array))
        array.extend(mapping.get(code, 0) for code in range(start, end + 1))
    ends.append(0xFFFF)
    starts.append(0xFFFF)
    deltas.append(1)
    offsets.append(0)
    search = 1
    selector = 0
    while search * 2 <= n:
        search *= 2
        selector += 1
    body = struct.pack(">HHHH", 2 * n, 2 * search, selector, 2 * n - 2 * search)
    body += struct.pack(">%dH" % n, *ends) + b"\0\0"
    body += struct.pack(">%dH" % n, *starts)
    body += struct.pack(">%dh" % n, *deltas)
    body += struct.pack(">%dH" % n, *offsets)
    body += struct.pack(">%dH" % len(array), *array)
    length = 6 + len(body)
    if length > 0xFFFF:
        raise SystemExit("the packed map does not fit a format 4 subtable")
    subtable = struct.pack(">HHH", 4, length, 0) + body
    assert format4_mapping(subtable) == mapping
    return struct.pack(">HHHHI", 0, 1, 3, 1, 12) + subtable


def checksum(data):
    data = data + b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def write_font(version, tables):
    count = len(tables)
    search = 1
    selector = 0
    while search * 2 <= count:
        search *= 2
        selector += 1
    header = version + struct.pack(">HHHH", count, 16 * search, selector, 16 * count - 16 * search)
    offset = 12 + 16 * count
    directory, body = b"", b""
    head_at = None
    for tag, data in tables:
        if tag == b"head":
            data = data[:8] + b"\0\0\0\0" + data[12:]
            head_at = offset + len(body)
        directory += struct.pack(">4sIII", tag, checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    font = bytearray(header + directory + body)
    if head_at is not None:
        struct.pack_into(">I", font, head_at + 8, (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF)
    return bytes(font)


def main(paths):
    for path in paths:
        with open(path, "rb") as f:
            version, tables = read_tables(f.read())
        tables = [(tag, packed_cmap(unicode_mapping(data)) if tag == b"cmap" else data) for tag, data in tables]
        with open(path, "wb") as f:
            f.write(write_font(version, tables))


if __name__ == "__main__":
    main(sys.argv[1:])
