#!/usr/bin/env python3
"""Kill trials: the built program on a pseudo-terminal is killed (SIGKILL) at random moments
while it saves INIT.DAT (the colour screen's Q), PLANE.DAT (main-menu choice 5), the index
files (the file edit menu's rebuilds), a saved routing (flight plan choice S) and while it
writes new records (the file edit menu's new-entry loops, SKYPLOT.DAT and AIRPORT.DAT); then
every file must be whole, the old one or the new one and never short (a record file holds
its old records and the first records typed, each complete), the two index files of a kind
must come from the same save, and the program must start normally, finish or remove what
the kill left (also when the names carry the number of a live process) and end on choice 8.
After that start every whole record of SKYPLOT.DAT and AIRPORT.DAT must be found by a
search: the keys in its slots of the index files must be the keys of its name and
identifier, worked out here from the records.

usage: kill_trials.py SKYPLOT DEMO_DIR [TRIALS_PER_FILE] [SEED]
Prints the trials per file and the corrupt files found; exits 1 on any corrupt file."""

import os
import pty
import random
import select
import shutil
import signal
import struct
import sys
import tempfile
import termios
import fcntl
import time

ENTER = b"\r"
DOWN = b"\x1bOB"  # the Down arrow with the keypad in application mode, as curses sets it
F10 = b"\x1b[21~"
# The routing the trials save: Seattle to Portland through Olympia; the demo holds none of it.
ROUTING = "SEAPDX.FIL"
ROUTING_OLD = b" 0 \r\n"


def start(binary, folder):
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        os.chdir(folder)
        env = dict(os.environ, TERM="xterm", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        env["ASAN_OPTIONS"] = "detect_leaks=0"
        os.execve(binary, [binary], env)
    return pid, fd


def drain(fd, quiet, limit):
    """Reads the terminal's output until it has been quiet for `quiet` seconds."""
    end = time.monotonic() + limit
    last = time.monotonic()
    while time.monotonic() < end:
        ready, _, _ = select.select([fd], [], [], quiet / 2)
        if ready:
            try:
                if not os.read(fd, 65536):
                    return
            except OSError:
                return
            last = time.monotonic()
        elif time.monotonic() - last >= quiet:
            return


def send(fd, keys, quiet=0.04):
    for key in keys:
        os.write(fd, key)
        drain(fd, quiet, 3.0)


def finish(pid, fd, timeout=10.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        drain(fd, 0.02, 0.1)
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            os.close(fd)
            return status
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    os.close(fd)
    return None


def kill_now(pid, fd):
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    os.close(fd)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def single(x):
    """x rounded to the nearest single-precision number."""
    return struct.unpack("<f", struct.pack("<f", x))[0]


def facility_key(text):
    """The 16-bit key of a record's name or identifier field (bytes): 32767 for four leading
    blanks; otherwise the first four letters or digits, A..Z counting 1..26 and 0..9 1..10,
    weighted 26^3, 26^2, 26, 1, the sum divided by 7.3 in single precision, 32767 taken off,
    rounded to the nearest with a half to the even neighbour."""
    if text[:4] == b"    ":
        return 32767
    total = 0
    weight = 3
    for code in text:
        v = code
        if v > 64:
            v -= 64
        if 97 <= v <= 122:
            v -= 96
        if 48 <= v <= 57:
            v -= 47
        if 1 <= v <= 26:
            total += v * 26 ** weight
            weight -= 1
            if weight < 0:
                break
    # Both numbers are singles; the double quotient rounded once more to single is the single
    # quotient (53 bits are more than twice 24 plus 2), and the offset comes off exactly.
    quotient = single(single(float(total)) / single(7.3))
    return int(round(single(quotient - 32767.0)))


# The key function checked on texts whose keys are known, before any trial leans on it.
KNOWN_KEYS = {b"BOS": -26495, b"BOST": -26492, b"BOSTON": -26492, b"ABC": -30163,
              b"ABCD": -30163, b"A": -30359, b"0": -30359, b"---": -32767, b"ZZZZ": 32336,
              b"    X": 32767, b" BOS": -26495}


# Each index file: its record file, the field it keys, the record length.
INDEX_FIELDS = {"INDEX1.IDX": ("SKYPLOT.DAT", slice(0, 16), 43),
                "INDEX2.IDX": ("SKYPLOT.DAT", slice(18, 22), 43),
                "INDEX1A.IDX": ("AIRPORT.DAT", slice(0, 16), 67),
                "INDEX2A.IDX": ("AIRPORT.DAT", slice(18, 22), 67)}


def written_records(data, length):
    """The records counted: whole ones, up to the last whose first byte is not 0."""
    count = len(data) // length
    while count > 0 and data[(count - 1) * length] == 0:
        count -= 1
    return count


def unfindable_records(inst, record_file, name_index, ident_index, length):
    """The whole records in use (1 to the last one written, within the limit) whose slots in
    the two index files do not hold their name and identifier keys."""
    data = read(inst.path(record_file))
    names = read(inst.path(name_index))
    idents = read(inst.path(ident_index))
    count = written_records(data, length)
    lost = []
    for r in range(1, min(count, inst.max_records) + 1):
        record = data[(r - 1) * length:r * length]
        at = 7 + 2 * (r - 1)
        if len(names) < at + 2 or len(idents) < at + 2:
            lost.append(r)
            continue
        name_slot = struct.unpack("<h", names[at:at + 2])[0]
        ident_slot = struct.unpack("<h", idents[at:at + 2])[0]
        if (name_slot, ident_slot) != (facility_key(record[0:16]), facility_key(record[18:22])):
            lost.append(r)
    return lost


def init_lines(data):
    return data.split(b"\r\n")


class Installation:
    def __init__(self, demo, base):
        self.dir = tempfile.mkdtemp(prefix="skyplot-kill-", dir=base)
        for name in ("INIT.DAT", "PLANE.DAT", "AIRPORT.DAT", "SKYPLOT.DAT", "DISCLAIM.ASC"):
            shutil.copy(os.path.join(demo, name), self.dir)
        self.max_records = int(init_lines(read(self.path("INIT.DAT")))[0])

    def path(self, name):
        return os.path.join(self.dir, name)

    def index_length(self):
        return 7 + 2 * self.max_records

    def stale_bytes(self, name):
        """An index file of the right length that no rebuild writes: the old generation. Its
        slots of the records hold their keys, so that start-up has nothing to add; the slots
        past the records hold 0x0101, where a rebuild leaves what its tables held."""
        record_file, field, length = INDEX_FIELDS[name]
        data = read(self.path(record_file))
        count = min(written_records(data, length), self.max_records)
        slots = [facility_key(data[(r - 1) * length:r * length][field])
                 for r in range(1, count + 1)]
        body = b"".join(struct.pack("<h", k) for k in slots) + b"\x01\x01" * (self.max_records - count)
        size = 2 * self.max_records
        return bytes([0xFD, 0, 0, 0, 0, size & 0xFF, size >> 8]) + body

    def stale_index(self, name):
        data = self.stale_bytes(name)
        with open(self.path(name), "wb") as f:
            f.write(data)
        return data

    def temporaries(self):
        return [n for n in os.listdir(self.dir)
                if n.startswith(".") and (".tmp" in n or ".pair" in n)]

    def give_to(self, pid):
        """Renames what the kill left (staged files, a journal and the names in it) as if a
        process numbered `pid` had left them: after a reboot, or in another user's process, the
        number of the killed session belongs to a live process. Returns how many were renamed."""
        left = self.temporaries()
        renamed = {}
        for name in left:
            mark = ".tmp" if ".tmp" in name else ".pair"
            head, tail = name.rsplit(mark, 1)
            rest = tail.split("-", 1)
            renamed[name] = head + mark + str(pid) + ("-" + rest[1] if len(rest) > 1 else "")
        for name in left:
            if ".pair" in name:
                lines = read(self.path(name)).split(b"\n")
                text = b"\n".join(renamed.get(n.decode(), n.decode()).encode() for n in lines)
                with open(self.path(name), "wb") as f:
                    f.write(text)
            os.rename(self.path(name), self.path(renamed[name]))
        return len(left)

    def remove(self):
        shutil.rmtree(self.dir, ignore_errors=True)


def check_init(data, originals):
    lines = init_lines(data)
    if len(lines) != 104 or lines[-1] != b"":
        return "INIT.DAT has %d lines" % (len(lines) - 1)
    if lines[:102] != originals[:102]:
        return "INIT.DAT lines 1 to 102 changed"
    colours = lines[102].split()
    if len(colours) != 2:
        return "INIT.DAT line 103 is %r" % lines[102]
    return None


def trial_index(binary, demo, base, rnd, window):
    inst = Installation(demo, base)
    old = {n: inst.stale_index(n) for n in ("INDEX1.IDX", "INDEX2.IDX", "INDEX1A.IDX", "INDEX2A.IDX")}
    pid, fd = start(binary, inst.dir)
    drain(fd, 0.1, 5.0)
    send(fd, [ENTER, b"3"])
    kind = rnd.choice([b"4", b"8"])
    os.write(fd, kind)
    time.sleep(rnd.uniform(0, window))
    kill_now(pid, fd)
    return inst, old


def trial_plane(binary, demo, base, rnd, window):
    inst = Installation(demo, base)
    pid, fd = start(binary, inst.dir)
    drain(fd, 0.1, 5.0)
    send(fd, [ENTER, b"5", b"2"])
    os.write(fd, ENTER)
    time.sleep(rnd.uniform(0, window))
    kill_now(pid, fd)
    return inst, None


def trial_init(binary, demo, base, rnd, window):
    inst = Installation(demo, base)
    pid, fd = start(binary, inst.dir)
    drain(fd, 0.1, 5.0)
    send(fd, [ENTER, b"4", b"4", DOWN])
    os.write(fd, b"Q")
    time.sleep(rnd.uniform(0, window))
    kill_now(pid, fd)
    return inst, None


def route_to_plan_menu(fd, slower=1):
    """Main menu 1: Seattle, Portland, no alternate, the saved routing declined, Olympia, no
    wind; ends in the flight plan menu. `slower` stretches the waits on a loaded machine."""
    quiet = 0.1 * slower
    send(fd, [b"1"], quiet=quiet)
    for ident in (b"SEA", b"PDX"):
        send(fd, [bytes([c]) for c in ident] + [ENTER, b"Y"], quiet=quiet)
    send(fd, [F10, b"N"], quiet=quiet)  # no alternate; the routing saved before is not used
    send(fd, [b"O", b"L", b"M", ENTER, b"Y", F10, ENTER], quiet=quiet)


def start_at_plan_menu(binary, demo, base, slower=1):
    """A fresh installation holding the old routing, the program at its flight plan menu."""
    inst = Installation(demo, base)
    with open(inst.path(ROUTING), "wb") as f:
        f.write(ROUTING_OLD)
    pid, fd = start(binary, inst.dir)
    drain(fd, 0.1 * slower, 5.0 * slower)
    send(fd, [ENTER], quiet=0.04 * slower)
    route_to_plan_menu(fd, slower)
    return inst, pid, fd


def trial_routing(binary, demo, base, rnd, window):
    inst, pid, fd = start_at_plan_menu(binary, demo, base)
    os.write(fd, b"S")
    time.sleep(rnd.uniform(0, window))
    kill_now(pid, fd)
    return inst, None


# The new records the record trials type, in order: a name, the state KS and an identifier no
# demo facility has; the form is then ended with F10 twice, the position left blank.
ENTRIES = 20


def entry_name(i):
    return "KILL TEST %d" % i


def entry_ident(i):
    return "9%03d" % i


def entry_record(kind_length, i):
    """The record the form stores for entry i: every field padded with blanks to its width."""
    data = entry_name(i).ljust(16).encode() + b"KS" + entry_ident(i).ljust(4).encode()
    return data.ljust(kind_length, b" ")


def entry_keys(i):
    keys = [bytes([c]) for c in entry_name(i).encode()] + [ENTER, b"K", b"S", ENTER]
    return keys + [bytes([c]) for c in entry_ident(i).encode()] + [ENTER, F10, F10]


def trial_records(choice):
    def trial(binary, demo, base, rnd, window):
        inst = Installation(demo, base)
        pid, fd = start(binary, inst.dir)
        drain(fd, 0.1, 5.0)
        send(fd, [ENTER, b"3", choice], quiet=0.1)
        os.write(fd, b"".join(entry_keys(1)))  # the first record is written before the kill may fall
        drain(fd, 0.2, 3.0)
        for i in range(2, ENTRIES + 1):
            os.write(fd, b"".join(entry_keys(i)))
        time.sleep(rnd.uniform(0, window))
        kill_now(pid, fd)
        return inst, None

    return trial


def check_records(data, old, length):
    """The old records, then entries 1 to m complete and in order, nothing else; m or None."""
    if len(data) % length != 0 and len(data) != len(old):
        return None
    if data[: len(old)] != old:
        return None
    added = data[len(old):]
    m = len(added) // length
    if m > ENTRIES or added != b"".join(entry_record(length, i) for i in range(1, m + 1)):
        return None
    return m


def restart_ok(binary, inst):
    pid, fd = start(binary, inst.dir)
    drain(fd, 0.1, 5.0)
    # Keys typed before the welcome screen waits are discarded by it: on a loaded machine the
    # way out is typed again until the program has ended, or for 15 seconds at the most.
    end = time.monotonic() + 15.0
    while time.monotonic() < end:
        try:
            send(fd, [ENTER, b"8"], quiet=0.1)
        except OSError:  # the program has ended and closed its terminal
            pass
        drain(fd, 0.05, 1.0)
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            os.close(fd)
            return os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0
    status = finish(pid, fd, timeout=0.5)
    return status is not None and os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    binary = os.path.abspath(sys.argv[1])
    demo = os.path.abspath(sys.argv[2])
    per_file = int(sys.argv[3]) if len(sys.argv) > 3 else 70
    seed = int(sys.argv[4]) if len(sys.argv) > 4 else int(time.time())
    rnd = random.Random(seed)
    wrong = {t: facility_key(t) for t, k in KNOWN_KEYS.items() if facility_key(t) != k}
    if wrong:
        print("the trials' key function gives %r" % wrong)
        return 1
    base = tempfile.mkdtemp(prefix="skyplot-kills-")
    demo_init = init_lines(read(os.path.join(demo, "INIT.DAT")))
    plane_old = read(os.path.join(demo, "PLANE.DAT"))
    # The saves take a few milliseconds; the kill falls anywhere in a window around them.
    window = 0.03
    kinds = ("index files", "PLANE.DAT", "INIT.DAT", ROUTING, "SKYPLOT.DAT", "AIRPORT.DAT")
    trials = {"index files": trial_index, "PLANE.DAT": trial_plane, "INIT.DAT": trial_init,
              ROUTING: trial_routing, "SKYPLOT.DAT": trial_records(b"1"),
              "AIRPORT.DAT": trial_records(b"5")}
    record_lengths = {"SKYPLOT.DAT": 43, "AIRPORT.DAT": 67}
    counts = {kind: 0 for kind in kinds}
    corrupt = []
    not_started = 0
    stale_after_kill = 0
    split_after_kill = 0
    live_owner = 0
    outcomes = {"old": 0, "new": 0}
    records_found = {kind: [] for kind in record_lengths}
    names = ("INDEX1.IDX", "INDEX2.IDX", "INDEX1A.IDX", "INDEX2A.IDX")
    try:
        # The new index files, as a rebuild that is not cut short writes them: each kind's
        # rebuild on its own, right after the start, as a trial runs it. (The two kinds share
        # the key tables, and a rebuild leaves the slots past its records as the tables held
        # them: one kind rebuilt after the other would carry the other's keys there.)
        # Each reference run is tried again, slower, when a loaded machine let a screen discard
        # keys typed before it was up (the runs' waits are quiet spells of the terminal).
        new = {}
        for choice, pair in ((b"4", names[:2]), (b"8", names[2:])):
            for slower in (1, 3, 8):
                ref = Installation(demo, base)
                stale = {n: ref.stale_index(n) for n in names}
                pid, fd = start(binary, ref.dir)
                drain(fd, 0.1 * slower, 5.0 * slower)
                # a rebuild ends in the main menu
                send(fd, [ENTER, b"3", choice, b"8"], quiet=0.3 * slower)
                finish(pid, fd)
                for n in pair:
                    new[n] = read(ref.path(n))
                ref.remove()
                if all(new[n] != stale[n] for n in pair):
                    break
        same = [n for n in names if new[n] == stale[n]]
        if same:
            print("the rebuilds of the reference run left %s as they were" % same)
            return 1
        # The new routing, as a save that is not cut short writes it: the count and Olympia's
        # record number.
        waypoints = read(os.path.join(demo, "SKYPLOT.DAT"))
        olympia = [r + 1 for r in range(len(waypoints) // 43) if waypoints[r * 43 + 18:r * 43 + 22] == b"OLM "]
        for slower in (1, 3, 8):
            ref, pid, fd = start_at_plan_menu(binary, demo, base, slower)
            send(fd, [b"S", b"M", b"8"], quiet=0.3 * slower)
            finish(pid, fd)
            routing_new = read(ref.path(ROUTING))
            ref.remove()
            if routing_new == b" 1 \r\n %d \r\n" % olympia[0]:
                break
        if routing_new != b" 1 \r\n %d \r\n" % olympia[0]:
            print("the reference run saved the routing as %r" % routing_new)
            return 1
        # The new records, as an entry loop that is not cut short writes them, each typed entry
        # one record, then Enter on the empty name back to the main menu.
        # Keys typed before a menu is up are discarded by it, so a machine loaded by other
        # stages can make a run type too early: such a run is tried again, slower.
        for kind, choice in (("SKYPLOT.DAT", b"1"), ("AIRPORT.DAT", b"5")):
            for slower in (1, 3, 8):
                ref = Installation(demo, base)
                pid, fd = start(binary, ref.dir)
                drain(fd, 0.1 * slower, 5.0 * slower)
                send(fd, [ENTER, b"3", choice], quiet=0.1 * slower)
                for i in range(1, ENTRIES + 1):
                    send(fd, entry_keys(i), quiet=0.05 * slower)
                send(fd, [ENTER, b"8"], quiet=0.3 * slower)
                finish(pid, fd)
                m = check_records(read(ref.path(kind)), read(os.path.join(demo, kind)), record_lengths[kind])
                ref.remove()
                if m == ENTRIES:
                    break
            if m != ENTRIES:
                print("the reference entry loop left %s with %s of the %d records" % (kind, m, ENTRIES))
                return 1

        for i in range(per_file * len(kinds)):
            which = kinds[i % len(kinds)]
            inst, old = trials[which](binary, demo, base, rnd, window)
            counts[which] += 1
            problems = []
            if inst.temporaries():
                stale_after_kill += 1
                # Every other time, what the kill left names this live process: the next start
                # must finish or remove it all the same.
                if rnd.random() < 0.5 and inst.give_to(os.getpid()):
                    live_owner += 1
            if which == "index files":
                # Each file whole right after the kill; the pair is judged once the next start
                # has finished a replacement the kill cut in two.
                for pair in (("INDEX1.IDX", "INDEX2.IDX"), ("INDEX1A.IDX", "INDEX2A.IDX")):
                    for n in pair:
                        data = read(inst.path(n))
                        if data not in (old[n], new[n]):
                            problems.append("%s is neither old nor new (%d bytes)" % (n, len(data)))
                    if [read(inst.path(n)) == new[n] for n in pair] == [True, False]:
                        split_after_kill += 1
            elif which == "PLANE.DAT":
                data = read(inst.path("PLANE.DAT"))
                if data not in (plane_old, b" 2 \r\n"):
                    problems.append("PLANE.DAT is %r" % data)
                else:
                    outcomes["old" if data == plane_old else "new"] += 1
            elif which == "INIT.DAT":
                problem = check_init(read(inst.path("INIT.DAT")), demo_init)
                if problem:
                    problems.append(problem)
                else:
                    outcomes["old" if init_lines(read(inst.path("INIT.DAT")))[102] == demo_init[102] else "new"] += 1
            elif which == ROUTING:
                data = read(inst.path(ROUTING))
                if data not in (ROUTING_OLD, routing_new):
                    problems.append("%s is %r" % (ROUTING, data))
                else:
                    outcomes["old" if data == ROUTING_OLD else "new"] += 1
            else:
                data = read(inst.path(which))
                old_data = read(os.path.join(demo, which))
                m = check_records(data, old_data, record_lengths[which])
                if m is None:
                    problems.append("%s holds %d bytes that are not the old records and whole new ones"
                                    % (which, len(data)))
                else:
                    records_found[which].append(m)
                    outcomes["old" if m == 0 else "new"] += 1
            if not restart_ok(binary, inst):
                not_started += 1
                problems.append("the program did not start and end normally afterwards")
            if which == "index files":
                for pair in (("INDEX1.IDX", "INDEX2.IDX"), ("INDEX1A.IDX", "INDEX2A.IDX")):
                    ages = []
                    for n in pair:
                        data = read(inst.path(n))
                        if data == old[n]:
                            ages.append("old")
                            outcomes["old"] += 1
                        elif data == new[n]:
                            ages.append("new")
                            outcomes["new"] += 1
                        else:
                            problems.append("%s is neither old nor new after the start (%d bytes)"
                                            % (n, len(data)))
                    if len(ages) == 2 and ages[0] != ages[1]:
                        problems.append("%s and %s come from different saves" % pair)
            if inst.temporaries():
                problems.append("start-up left %s" % inst.temporaries())
            for files in (("SKYPLOT.DAT", "INDEX1.IDX", "INDEX2.IDX", 43),
                          ("AIRPORT.DAT", "INDEX1A.IDX", "INDEX2A.IDX", 67)):
                lost = unfindable_records(inst, *files)
                if lost:
                    problems.append("%d records of %s are not in its index files after the start"
                                    " (the first %d)" % (len(lost), files[0], lost[0]))
            if problems:
                corrupt.append("trial %d (%s): %s" % (i, which, "; ".join(problems)))
            inst.remove()
    finally:
        shutil.rmtree(base, ignore_errors=True)
    print("kill trials (seed %d): %s" % (seed, ", ".join("%s %d" % kv for kv in counts.items())))
    print("files found old %(old)d, new %(new)d" % outcomes)
    for kind, found in records_found.items():
        if found:
            print("%s: records of the %d typed found whole after the kill (count:trials): %s" % (
                kind, ENTRIES, " ".join("%d:%d" % (m, found.count(m)) for m in sorted(set(found)))))
    print("kills that left a temporary file: %d (all removed at the next start)" % stale_after_kill)
    print("index pairs cut in two by the kill: %d (all finished at the next start)" % split_after_kill)
    print("of the kills that left files, given a live process number: %d" % live_owner)
    print("corrupt files or failed starts: %d" % len(corrupt))
    for line in corrupt:
        print("  " + line)
    return 1 if corrupt else 0


if __name__ == "__main__":
    sys.exit(main())
