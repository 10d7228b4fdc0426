#!/usr/bin/env python3
"""Writes core/Wmm2025Coefficients.h from NOAA's coefficient file core/data/WMM2025.COF.

  tools/wmm_cof_to_header.py                 rewrite the header from the .COF
  tools/wmm_cof_to_header.py --check         exit 1 if the header differs from what the
                                             .COF gives (the test suite runs this)
  tools/wmm_cof_to_header.py COF HEADER [--check]

The .COF holds one header line (epoch, model name, release date), then one line per degree n
and order m: n, m, g, h [nT], g-dot, h-dot [nT/yr], and ends with a line of nines.
"""
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
MAX_DEGREE = 12


def fail(message):
    sys.exit(f"wmm_cof_to_header: {message}")


def read_cof(path):
    lines = path.read_text(encoding="ascii").splitlines()
    if not lines:
        fail(f"{path} is empty")
    head = lines[0].split()
    if len(head) != 3:
        fail(f"{path}:1: expected 'EPOCH NAME DATE', found {lines[0]!r}")
    epoch, name, date = float(head[0]), head[1], head[2]
    terms = {}
    for number, line in enumerate(lines[1:], start=2):
        if line.startswith("9999"):
            break
        fields = line.split()
        if len(fields) != 6:
            fail(f"{path}:{number}: expected 'n m g h gdot hdot', found {line!r}")
        n, m = int(fields[0]), int(fields[1])
        if not (1 <= n <= MAX_DEGREE and 0 <= m <= n) or (n, m) in terms:
            fail(f"{path}:{number}: degree {n} order {m} out of place")
        terms[(n, m)] = [float(x) for x in fields[2:]]
    else:
        fail(f"{path}: no closing line of nines")
    expected = {(n, m) for n in range(1, MAX_DEGREE + 1) for m in range(n + 1)}
    if set(terms) != expected:
        fail(f"{path}: missing terms {sorted(expected - set(terms))}")
    return epoch, name, date, terms


def number(x):
    text = f"{x:.1f}"
    return "0.0" if text == "-0.0" else text


def header_text(cof_path, epoch, name, date, terms):
    rows = []
    for n in range(1, MAX_DEGREE + 1):
        for m in range(n + 1):
            g, h, gdot, hdot = terms[(n, m)]
            rows.append(
                f"    {{{n}, {m}, {number(g)}, {number(h)}, {number(gdot)}, {number(hdot)}}},"
            )
    source = cof_path.relative_to(ROOT) if cof_path.is_relative_to(ROOT) else cof_path
    return f"""\
// The Gauss coefficients of the World Magnetic Model {name[4:]} ({name}, released {date}) by
// NOAA's National Centers for Environmental Information, in the public domain. Written by
// tools/wmm_cof_to_header.py from {source}; do not edit, run the script.
#pragma once

#include <array>

namespace skyplot::wmm {{

constexpr double kEpoch = {epoch:.1f};  // [decimal year] the coefficients' reference date
constexpr int kMaxDegree = {MAX_DEGREE};

// One term of degree n and order m: g, h [nT] at the epoch, their rates [nT/yr].
struct Term {{
  int n, m;
  double g, h, gDot, hDot;
}};

// clang-format off
inline constexpr std::array<Term, {len(rows)}> kTerms{{{{
{chr(10).join(rows)}
}}}};
// clang-format on

}}  // namespace skyplot::wmm
"""


def main(argv):
    check = "--check" in argv
    paths = [a for a in argv if a != "--check"]
    if len(paths) not in (0, 2):
        fail("usage: wmm_cof_to_header.py [COF HEADER] [--check]")
    cof = pathlib.Path(paths[0]).resolve() if paths else ROOT / "core/data/WMM2025.COF"
    out = pathlib.Path(paths[1]) if paths else ROOT / "core/Wmm2025Coefficients.h"
    text = header_text(cof, *read_cof(cof))
    if check:
        if not out.exists() or out.read_text(encoding="ascii") != text:
            fail(f"{out} is not what {cof} gives: run tools/wmm_cof_to_header.py")
        print(f"{out.name} matches {cof.name}")
        return
    out.write_text(text, encoding="ascii")
    print(f"wrote {out}")


if __name__ == "__main__":
    main(sys.argv[1:])
