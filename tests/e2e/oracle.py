"""What the scene must show, computed independently of the program: the
colour ramps, and matched steps and marker columns in exact fractions from
the catalogue's row texts."""
import re
from fractions import Fraction
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


def spectral(c):
    if c <= 8:
        return (175 + 10 * c, 0, 0)
    if c <= 70:
        return (255, 4 * (c - 9), 0)
    if c <= 102:
        return (255 - 8 * (c - 71), 255, 0)
    if c <= 134:
        return (0, 255, 8 * (c - 103))
    if c <= 165:
        return (0, 255 - 8 * (c - 135), 255)
    return (2 * (c - 166), 0, 255 - 6 * (c - 166))


def catalogue_rows():
    text = (ROOT / "catalogue" / "CatalogueData.cpp").read_text(encoding="utf-8")
    start = text.index("kRows =")
    body = text[start:start + re.search(r"\n\}\)?;", text[start:]).start()]
    rows = re.findall(r'"([^"]*)"', body)
    assert len(rows) == 408, len(rows)
    return rows


ROWS = catalogue_rows()
ENTRIES = [r[1:-1] for r in ROWS[:-1] if r.startswith("[")]
SORTED_ENTRIES = sorted(ENTRIES, key=str.casefold)


def section(entry):
    wanted = ("[" + entry + "]").casefold()
    for i, row in enumerate(ROWS):
        if row.casefold() == wanted:
            values = []
            for value in ROWS[i + 1:]:
                if value.startswith("["):
                    break
                values.append(Fraction(value))
            return values
    return []


def fan(c):
    return 720 - Fraction((c - 10) * 420, 195)


def matched_steps(values):
    return {c for c in range(196) if any(abs(10 * v - fan(c)) < Fraction(6, 5) for v in values)}


def marker_columns(values):
    return {round((720 - 10 * v) * Fraction(585, 420)) + 18 for v in values if 30 < v < Fraction(721, 10)}


def expected_scene(kind, entry):
    """kind 1, 2, 3; gives (stub colour by step, bar colour at rows 390 and 430 by column)."""
    values = section(entry)
    shown = kind in (2, 3) and bool(values)
    matched = matched_steps(values) if shown else set()
    markers = marker_columns(values) if shown else set()
    black = (0, 0, 0)
    stubs = {}
    for c in range(196):
        colour = spectral(c)
        if shown and kind == 2 and c in matched:
            colour = black
        if shown and kind == 3 and c not in matched:
            colour = black
        stubs[c] = colour
    upper = {x: spectral((x - 18) // 3) for x in range(18, 606)}
    lower = {x: black if x in markers else spectral((x - 18) // 3) for x in range(18, 606)}
    return stubs, upper, lower
