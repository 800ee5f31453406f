#!/usr/bin/env bash
# Rebuilds the committed PDF font assets from free-licensed sources: Noto Sans merged with
# Noto Sans Arabic (Debian's fonts-noto-core) serves the regular and bold text fonts, and the
# arabic and latin subsets of Cairo (npm @fontsource/cairo) merged into one TrueType file
# serve the fallback. Needs fonts-noto-core, woff2, python3-fonttools and npm.
set -euo pipefail
cd "$(dirname "$0")/.."
out=assets/fonts
noto=/usr/share/fonts/truetype/noto
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Latin first: its digits and punctuation keep their plain glyphs, which the PDF text layer
# maps back to characters (the Arabic face's own digits come out of shaping unmapped).
/usr/bin/python3 -m fontTools.merge "$noto/NotoSans-Regular.ttf" "$noto/NotoSansArabic-Regular.ttf" \
  --output-file="$out/tahoma.ttf"
/usr/bin/python3 -m fontTools.merge "$noto/NotoSans-Bold.ttf" "$noto/NotoSansArabic-Bold.ttf" \
  --output-file="$out/tahomabd.ttf"

(cd "$work" && npm pack --silent @fontsource/cairo@5.3.0 >/dev/null && tar xzf fontsource-cairo-5.3.0.tgz)
for subset in arabic latin; do
  woff2_decompress "$work/package/files/cairo-$subset-400-normal.woff2"
done
/usr/bin/python3 -m fontTools.merge "$work/package/files/cairo-arabic-400-normal.ttf" \
  "$work/package/files/cairo-latin-400-normal.ttf" --output-file="$out/cairo.ttf"

# Own family names, so that an installed system copy of the same fonts can never stand in
# for a missing asset (and a modified font carries a name of its own). The merged text font
# also gets tighter line metrics: the Arabic face alone asks for 2.1 em per line, which
# would make every table row and paragraph of a page half again as tall as it needs.
# The fonts go without their hinting programs: they serve only PDFs, whose writer rebuilds
# each glyph it embeds from its outline, running the glyph's hinting program at the size of
# the em to get it; that was half of the time of a whole PDF export, for outlines that move by
# a font unit at most.
/usr/bin/python3 - "$out" <<'PY'
import sys
from fontTools.ttLib import TTFont
out = sys.argv[1]
for file, family, style in [("tahoma", "Tarnavelo Sans", "Regular"),
                            ("tahomabd", "Tarnavelo Sans", "Bold"),
                            ("cairo", "Tarnavelo Cairo", "Regular")]:
    path = f"{out}/{file}.ttf"
    font = TTFont(path)
    names = font["name"]
    full = family if style == "Regular" else f"{family} {style}"
    postscript = full.replace(" ", "") if style == "Regular" else f"{family.replace(' ', '')}-{style}"
    for rec in list(names.names):
        if rec.nameID in (16, 17, 21, 22):
            names.removeNames(nameID=rec.nameID)
    for nid, value in [(1, family), (2, style), (3, postscript), (4, full), (6, postscript)]:
        names.setName(value, nid, 3, 1, 0x409)
        names.setName(value, nid, 1, 0, 0)
    for name in font.getGlyphOrder():
        font["glyf"][name].removeHinting()
    for table in ("fpgm", "prep", "cvt ", "hdmx", "LTSH", "VDMX"):
        if table in font:
            del font[table]
    maxp = font["maxp"]
    maxp.maxZones, maxp.maxTwilightPoints, maxp.maxStorage = 1, 0, 0
    maxp.maxFunctionDefs, maxp.maxInstructionDefs, maxp.maxStackElements, maxp.maxSizeOfInstructions = 0, 0, 0, 0
    if file != "cairo":
        hhea, os2 = font["hhea"], font["OS/2"]
        hhea.ascent, hhea.descent, hhea.lineGap = 1100, -420, 0
        os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = 1100, -420, 0
        os2.usWinAscent, os2.usWinDescent = 1100, 420
        os2.fsSelection |= 1 << 7  # USE_TYPO_METRICS
    font.save(path)
PY

# Their character maps as a few long ranges: the PDF writer looks every character of the basic
# plane up in each font it embeds, and a lookup searches the map's ranges.
/usr/bin/python3 scripts/pack_font_cmap.py "$out/tahoma.ttf" "$out/tahomabd.ttf" "$out/cairo.ttf"
