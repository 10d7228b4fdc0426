#!/usr/bin/env python3
"""Cuts the demo's excerpt of the public OurAirports files: the Pacific Northwest.

  python3 tools/cut_ourairports_excerpt.py SOURCE-FOLDER [OUT-FOLDER]

SOURCE-FOLDER holds the published airports.csv, runways.csv, airport-frequencies.csv and
navaids.csv; OUT-FOLDER (default data/ourairports) receives the same four files, each with
its first line and only these lines, byte for byte as published:

  airports.csv             the airports whose iso_region is US-WA, US-OR or US-ID;
  runways.csv              the runways of those airports (airport_ident);
  airport-frequencies.csv  the frequencies of those airports (airport_ident);
  navaids.csv              the VORs, VOR-DMEs, VORTACs, NDBs and NDB-DMEs of the United States
                           whose state is WA, OR or ID: the state of their associated airport
                           when the source knows it, else that of the nearest airport of the
                           source in the United States, as `skyplot import` takes it.

The nearest airport of the source in one of the three states is also the nearest one in the
excerpt, so the import of the excerpt gives every navaid the state it gets from the full
files. tools/make_demo.sh then imports the excerpt into the demo installation.
"""

import csv
import io
import math
import os
import sys

STATES = ("WA", "OR", "ID")
NAVAID_TYPES = ("VOR", "VOR-DME", "VORTAC", "NDB", "NDB-DME")


def rows(path):
    """(header line, [(fields as a dict, the row's lines as published)])"""
    with open(path, encoding="utf-8", newline="") as f:
        text = f.read()
    lines = text.splitlines(keepends=True)
    reader = csv.reader(io.StringIO(text, newline=""))
    header = next(reader)
    taken = reader.line_num
    out = []
    for fields in reader:
        raw = "".join(lines[taken:reader.line_num])
        taken = reader.line_num
        if len(fields) == len(header):
            out.append((dict(zip(header, fields)), raw))
    return "".join(lines[:1]), out


def state_of(region):
    country, _, part = region.partition("-")
    return part if country in ("US", "CA") and len(part) == 2 else country


def number(text):
    try:
        return float(text)
    except ValueError:
        return None


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__.strip().splitlines()[2])
    source = sys.argv[1]
    out = sys.argv[2] if len(sys.argv) == 3 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "data", "ourairports")
    os.makedirs(out, exist_ok=True)

    header, airports = rows(os.path.join(source, "airports.csv"))
    known = {}  # ident -> (state, country, lat, lon) of every airport with a position
    for a, _ in airports:
        lat, lon = number(a["latitude_deg"]), number(a["longitude_deg"])
        if lat is not None and lon is not None:
            known[a["ident"]] = (state_of(a["iso_region"]), a["iso_country"], lat, lon)
    kept = [(a, raw) for a, raw in airports if state_of(a["iso_region"]) in STATES
            and a["iso_country"] == "US"]
    idents = {a["ident"] for a, _ in kept}
    write(out, "airports.csv", header, kept)

    for name in ("runways.csv", "airport-frequencies.csv"):
        header, table = rows(os.path.join(source, name))
        write(out, name, header, [(r, raw) for r, raw in table if r["airport_ident"] in idents])

    us = [k for k in known.values() if k[1] == "US"]

    def navaid_state(n):
        lat, lon = number(n["latitude_deg"]), number(n["longitude_deg"])
        airport = known.get(n["associated_airport"])
        if airport and airport[1] == "US":
            return airport[0]
        east = math.cos(math.radians(lat))
        return min(us, key=lambda k: (k[2] - lat) ** 2 + ((k[3] - lon) * east) ** 2)[0]

    header, navaids = rows(os.path.join(source, "navaids.csv"))
    write(out, "navaids.csv", header,
          [(n, raw) for n, raw in navaids
           if n["iso_country"] == "US" and n["type"] in NAVAID_TYPES
           and number(n["latitude_deg"]) is not None and number(n["longitude_deg"]) is not None
           and navaid_state(n) in STATES])


def write(folder, name, header, table):
    with open(os.path.join(folder, name), "w", encoding="utf-8", newline="") as f:
        f.write(header)
        for _, raw in table:
            f.write(raw)
    print(f"{name}: {len(table)} rows")


if __name__ == "__main__":
    main()
