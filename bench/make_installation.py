#!/usr/bin/env python3
"""Makes a large installation for the callgrind measurements: the demo's files with a record
limit of 32,000, 32,000 airports and 32,000 waypoints, and a saved routing DEP1 to DST1 over
98 waypoints (a log of 100 legs with the alternate ALT1).

    make_installation.py DEMO_DIR TARGET_DIR
"""
import shutil
import sys
from pathlib import Path

RECORDS = 32000
EN_ROUTE = 98


def field(text, width):
    return text[:width].ljust(width).encode("ascii")


def position(r):
    # Spread over the chart's north and west quarter, every record a different place.
    lat = "%02d-%02d.%d" % (30 + r % 18, r % 60, r % 10)
    lon = "%03d-%02d.%d" % (80 + r % 40, (r * 7) % 60, r % 10)
    return field(lat, 7) + field(lon, 8)


def main():
    demo, target = Path(sys.argv[1]), Path(sys.argv[2])
    if target.exists():
        shutil.rmtree(target)
    target.mkdir(parents=True)
    for name in ("INIT.DAT", "PLANE.DAT", "PHONE.DAT", "DISCLAIM.ASC"):
        shutil.copy(demo / name, target / name)
    init = (target / "INIT.DAT").read_bytes()
    first_line, rest = init.split(b"\r\n", 1)
    (target / "INIT.DAT").write_bytes((" %d " % RECORDS).encode() + b"\r\n" + rest)

    special = {1: ("DEPARTURE FIELD", "DEP1"), 2: ("DESTINATION", "DST1"), 3: ("ALTERNATE", "ALT1")}
    airports = bytearray()
    waypoints = bytearray()
    for r in range(1, RECORDS + 1):
        name, ident = special.get(r, ("FIELD %d" % r, "A%d" % (r % 1000)))
        airports += (field(name, 16) + field("CO", 2) + field(ident, 4) + position(r) +
                     field("5280", 4) + field("16/34", 8) + field("122.8", 6) +
                     field("118.3", 6) + field("127.6", 6))
        waypoints += (field("POINT %d" % r, 16) + field("CO", 2) + field("W%d" % (r % 1000), 4) +
                      position(r * 3) + field("117.9", 6))
    (target / "AIRPORT.DAT").write_bytes(bytes(airports))
    (target / "SKYPLOT.DAT").write_bytes(bytes(waypoints))
    lines = [" %d " % EN_ROUTE] + [" %d " % (100 + 37 * k) for k in range(EN_ROUTE)]
    (target / "DEP1DST1.FIL").write_bytes(("\r\n".join(lines) + "\r\n").encode())


if __name__ == "__main__":
    main()
