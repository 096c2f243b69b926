#!/usr/bin/env python3
"""Writes tests/data/band-colours.txt: the CIE 1931 2° tristimulus values of
a narrow band of light (1 nm wide) at every 10 nm from 380 to 780 nm, and
3 nm past each (between the rows of the observer's 5 nm table), as
Argyll CMS's spec2cie (Debian package argyll) computes them. The spectrometer's
true colours are checked against it (tests/tst_spectrometercolours.cpp).

    python3 tests/data/make_band_colours.py > tests/data/band-colours.txt
"""
import os
import subprocess
import sys
import tempfile

FIRST, LAST = 360, 830  # the spectrum's samples, 1 nm apart


def band_file(centre):
    names = [f"SPEC_{w}" for w in range(FIRST, LAST + 1)]
    values = ["1.0" if w == centre else "0.0" for w in range(FIRST, LAST + 1)]
    lines = ["SPECT", "", 'DESCRIPTOR "a narrow band of light"', 'ORIGINATOR "Lumidrom"',
             'KEYWORD "MEAS_TYPE"', 'MEAS_TYPE "EMISSION"',
             'KEYWORD "SPECTRAL_BANDS"', f'SPECTRAL_BANDS "{LAST - FIRST + 1}"',
             'KEYWORD "SPECTRAL_START_NM"', f'SPECTRAL_START_NM "{FIRST}.000000"',
             'KEYWORD "SPECTRAL_END_NM"', f'SPECTRAL_END_NM "{LAST}.000000"',
             'KEYWORD "SPECTRAL_NORM"', 'SPECTRAL_NORM "1.000000"', ""]
    lines += [f'KEYWORD "{n}"' for n in names]
    lines += [f"NUMBER_OF_FIELDS {len(names)}", "BEGIN_DATA_FORMAT", " ".join(names), "END_DATA_FORMAT",
              "NUMBER_OF_SETS 1", "BEGIN_DATA", " ".join(values), "END_DATA", ""]
    return "\n".join(lines)


def tristimulus(centre, folder):
    source = os.path.join(folder, f"band-{centre}.sp")
    result = os.path.join(folder, f"band-{centre}-xyz.sp")
    with open(source, "w") as f:
        f.write(band_file(centre))
    subprocess.run(["spec2cie", "-n", source, result], check=True, stdout=subprocess.DEVNULL)
    with open(result) as f:
        text = f.read().split()
    fields = text[text.index("BEGIN_DATA_FORMAT") + 1:text.index("END_DATA_FORMAT")]
    values = text[text.index("BEGIN_DATA") + 1:text.index("END_DATA")]
    row = dict(zip(fields, values))
    return row["XYZ_X"], row["XYZ_Y"], row["XYZ_Z"]


def main():
    print("# Tristimulus values X Y Z of a 1 nm band of light at each wavelength (nm),")
    print("# computed by Argyll CMS spec2cie (CIE 1931 2° observer, emission);")
    print("# written by tests/data/make_band_colours.py.")
    with tempfile.TemporaryDirectory() as folder:
        for centre in sorted(list(range(380, 781, 10)) + list(range(383, 780, 10))):
            print(centre, *tristimulus(centre, folder))


if __name__ == "__main__":
    sys.exit(main())
