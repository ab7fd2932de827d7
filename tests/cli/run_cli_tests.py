#!/usr/bin/env python3
"""End-to-end tests of the molstruct tool: runs the built program on fixtures.

usage: run_cli_tests.py TOOL [unittest arguments, e.g. a test class name]
"""

import gzip
import json
import math
import os
import pty
import struct
import subprocess
import sys
import tempfile
import unittest
from xml.etree import ElementTree

from honeycomb import honeycomb_v3000, prism_band_v3000

TOOL = None
HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "fixtures")
EXAMPLE = os.path.join(HERE, "..", "..", "apps", "cli", "examples", "example.mol")
REFERENCE = os.path.join(HERE, "..", "..", "docs", "images", "reference")
MARKER = "@UYX<C51FBICF"
JSON_KEYS = ["record", "name", "valid", "problems", "warnings", "atoms", "bonds", "formula",
             "weight", "hydrogens", "rings", "rings_complete", "bond_table"]
RING_KEYS = {"rings", "rings_complete"}
EXTENDED_KEYS = ["aromatic_atoms", "functional_groups", "perception_complete",
                 "perception_stopped", "exact_mass", "smiles", "inchi", "inchikey"]
HOST_KEYS = ["host_rings", "host_rings_complete", "host_formula", "host_weight"]
MALFORMED = os.path.join(HERE, "..", "data", "malformed_records.sdf")
VERDICTS = os.path.join(HERE, "..", "data", "molfile_problems_expected.tsv")


def fixture(name):
    return os.path.join(FIXTURES, name)


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def run(*args, stdin=None, env=None):
    """Runs the tool; returns (status, stdout bytes, stderr text)."""
    environment = dict(os.environ)
    environment.update(env or {})
    stdin_source = {"input": stdin} if stdin is not None else {"stdin": subprocess.DEVNULL}
    done = subprocess.run([TOOL, *args], capture_output=True, env=environment, timeout=300,
                          **stdin_source)
    return done.returncode, done.stdout, done.stderr.decode("utf-8", "replace")


def json_lines(stdout):
    return [json.loads(line) for line in stdout.decode("utf-8").splitlines()]


def average_weight(counts):
    """The average mass from the IUPAC conventional weights, to 4 decimals."""
    table = {"C": 12.011, "H": 1.008, "N": 14.007, "O": 15.999}
    return round(sum(table[symbol] * n for symbol, n in counts.items()), 4)


def weight_of(counts):
    """The molecule's own weight: weight times count in ascending symbol order."""
    table = {"C": 12.01, "H": 1.008, "N": 14.01, "O": 16.0}
    total = 0.0
    for symbol in sorted(counts):
        total += table[symbol] * counts[symbol]
    return total


class TempDir:
    def __enter__(self):
        self.dir = tempfile.TemporaryDirectory()
        return self.dir.name

    def __exit__(self, *exc):
        self.dir.cleanup()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)
    return path


class InfoJson(unittest.TestCase):
    def test_single_molfile_has_exactly_the_documented_keys_and_values(self):
        status, out, err = run("info", "--json", fixture("ethanol.mol"))
        self.assertEqual(status, 0, err)
        self.assertEqual(err, "")
        lines = out.decode().splitlines()
        self.assertEqual(len(lines), 1)
        record = json.loads(lines[0])
        self.assertEqual(list(record), JSON_KEYS)
        self.assertEqual(record["record"], 1)
        self.assertEqual(record["name"], "ethanol")
        self.assertIs(record["valid"], True)
        self.assertEqual((record["atoms"], record["bonds"]), (3, 2))
        self.assertEqual(record["formula"], "C2H6O")
        self.assertEqual(record["weight"], average_weight({"C": 2, "H": 6, "O": 1}))
        self.assertEqual((record["problems"], record["warnings"]), ([], []))
        self.assertEqual(record["hydrogens"], [3, 2, 1])
        self.assertEqual(record["rings"], [])
        self.assertIs(record["rings_complete"], True)
        self.assertEqual(record["bond_table"], [[1, 2, "C", "C", 1], [2, 3, "C", "O", 1]])

    def test_weights_are_the_shortest_text_that_reads_back(self):
        status, out, _ = run("info", "--json", "--host-values", EXAMPLE)
        self.assertEqual(status, 0)
        text = out.decode()
        weight_text = text.split('"weight":', 1)[1].split(",", 1)[0]
        self.assertEqual(weight_text, "367.361")
        # The molecule's own weight is written as the sum gives it, unrounded.
        host_text = text.split('"host_weight":', 1)[1].split("}", 1)[0]
        host = float(host_text)
        self.assertEqual(host, weight_of({"C": 19, "H": 17, "N": 3, "O": 5}))
        self.assertEqual(host_text, repr(host))  # repr is the shortest round trip

    def test_charged_example(self):
        status, out, err = run("info", "--json", EXAMPLE)
        self.assertEqual(status, 0, err)
        record = json_lines(out)[0]
        self.assertEqual(record["formula"], "C19H17N3O5")
        self.assertEqual(record["weight"], 367.361)
        self.assertEqual(len(record["rings"]), 4)  # RDKit and the file's NUM_RINGS say 4
        self.assertEqual((record["atoms"], record["bonds"]), (27, 30))
        # The charged nitro group: O- (atom 5) and N+ (atom 7) carry no hydrogens.
        self.assertEqual(record["hydrogens"][4], 0)
        self.assertEqual(record["hydrogens"][6], 0)
        self.assertEqual(sum(record["hydrogens"]), 17)
        self.assertEqual(len(record["bond_table"]), 30)
        for ring in record["rings"]:
            self.assertTrue(all(0 <= atom < 27 for atom in ring))

    def test_sd_file_with_an_invalid_record(self):
        status, out, err = run("info", "--json", fixture("several.sdf"))
        self.assertEqual(status, 1)
        records = json_lines(out)
        self.assertEqual([r["record"] for r in records], [1, 2, 3, 4])
        self.assertEqual([r["name"] for r in records],
                         ["ethanol", "broken record", "spiropentane", "1352598"])
        self.assertEqual([r["valid"] for r in records], [True, False, True, True])
        broken = records[1]
        self.assertEqual((broken["atoms"], broken["formula"], broken["weight"]), (0, None, None))
        self.assertTrue(broken["problems"], broken)
        for problem in broken["problems"]:
            self.assertRegex(problem, r"^line \d+: ")
        self.assertEqual((broken["hydrogens"], broken["rings"], broken["bond_table"]),
                         ([], [], []))
        self.assertIs(broken["rings_complete"], True)
        self.assertIn("several.sdf: record 2: not a molfile", err)
        self.assertEqual(len(err.strip().splitlines()), 1, err)
        self.assertEqual(sorted(sorted(r) for r in records[2]["rings"]), [[0, 1, 2], [0, 3, 4]])
        # The molecule's own walk: both rings close at atom 0, the one found last comes first.
        _, out, _ = run("info", "--json", "--host-values", fixture("several.sdf"))
        self.assertEqual(json_lines(out)[2]["host_rings"], [[0, 3, 4], [0, 1, 2]])

    def test_counts_past_the_end_line_make_no_molfile(self):
        # The counts line announces three atoms; two of their lines are missing.
        short = (b"short\n\n\n  3  0  0  0  0  0  0  0  0  0999 V2000\n"
                 b"    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                 b"M  END\n")
        status, out, err = run("info", "--json", "-", stdin=read_bytes(fixture("ethanol.mol")) +
                               b"$$$$\n" + short)
        self.assertEqual(status, 1, err)
        self.assertEqual([r["valid"] for r in json_lines(out)], [True, False])
        self.assertEqual(err, "molstruct: standard input: record 2: not a molfile\n")

    def test_no_rings_leaves_the_key_out(self):
        status, out, _ = run("info", "--json", "--no-rings", fixture("several.sdf"))
        self.assertEqual(status, 1)
        for record in json_lines(out):
            self.assertEqual(list(record), [k for k in JSON_KEYS if k not in RING_KEYS])

    def test_crlf_reads_like_lf(self):
        lf = read_bytes(fixture("several.sdf"))
        with TempDir() as tmp:
            crlf = write(os.path.join(tmp, "several.sdf"), lf.replace(b"\n", b"\r\n"))
            status_lf, out_lf, _ = run("info", "--json", fixture("several.sdf"))
            status_crlf, out_crlf, err = run("info", "--json", crlf)
        self.assertEqual(status_crlf, status_lf, err)
        self.assertEqual(json_lines(out_crlf), json_lines(out_lf))

    def test_standard_input_reads_like_the_file(self):
        data = read_bytes(fixture("several.sdf"))
        status, out, err = run("info", "--json", "-", stdin=data)
        self.assertEqual(status, 1)
        self.assertIn("standard input: record 2: not a molfile", err)
        self.assertEqual(out, run("info", "--json", fixture("several.sdf"))[1])

    def test_parallel_jobs_print_in_input_order(self):
        # Enough records for many batches in flight; a byte order mark, and a record longer
        # than a read chunk in the middle, which the reader puts together line by line.
        several = read_bytes(fixture("several.sdf"))
        long_record = (read_bytes(fixture("ethanol.mol")) + b"> <NOTE>\n" + b"x" * 1500000 +
                       b"\n\n$$$$\n")
        data = b"\xef\xbb\xbf" + several * 200 + long_record + several * 200
        with TempDir() as tmp:
            path = write(os.path.join(tmp, "many.sdf"), data)
            status1, out1, _ = run("info", "--json", "--jobs", "1", path)
            status8, out8, _ = run("info", "--json", "--jobs", "8", path)
        self.assertEqual((status1, status8), (1, 1))
        records = json_lines(out8)
        self.assertEqual(len(records), 1601)
        self.assertEqual([r["record"] for r in records], list(range(1, 1602)))
        self.assertEqual(records[800]["formula"], "C2H6O")
        self.assertEqual(out8, out1)

    def test_non_ascii_names_come_out_as_utf8(self):
        mol = read_bytes(fixture("ethanol.mol")).replace(b"ethanol", b"\xc3\xa9thanol", 1)
        latin = read_bytes(fixture("ethanol.mol")).replace(b"ethanol", b"\xe9thanol\t\"x\"", 1)
        status, out, _ = run("info", "--json", "-", stdin=mol)
        self.assertEqual(status, 0)
        self.assertEqual(json_lines(out)[0]["name"], "\u00e9thanol")
        status, out, _ = run("info", "--json", "-", stdin=latin)
        self.assertEqual(status, 0)
        self.assertEqual(json_lines(out)[0]["name"], "\u00e9thanol\t\"x\"")


def malformed_cases():
    """The records of the malformed table, by their names, with both toolkits' verdicts."""
    text = read_bytes(MALFORMED).decode()
    records = [r.lstrip("\n") for r in text.split("$$$$\n") if r.strip()]
    with open(VERDICTS) as f:
        rows = [line.rstrip("\n").split("\t") for line in f][1:]
    verdicts = {name: (rdkit, openbabel) for name, rdkit, openbabel in rows}
    return {r.split("\n", 1)[0]: (r, verdicts[r.split("\n", 1)[0]]) for r in records}


class Validation(unittest.TestCase):
    """Every record is checked: one with errors is invalid, names its lines, and has no values."""
    # Read by both toolkits, or unusual but sound: warnings at most.
    SOUND = {"sound_v2000", "query_atoms", "deuterium", "charge_code_4", "bond_type_9",
             "counts_tag_shifted", "sound_v3000", "v3000_bond_type_11"}

    def test_each_malformed_record_alone(self):
        cases = malformed_cases()
        self.assertLessEqual(self.SOUND, set(cases))
        for name, (molfile, (rdkit, openbabel)) in cases.items():
            with self.subTest(name=name):
                status, out, err = run("info", "--json", "-", stdin=molfile.encode())
                record = json_lines(out)[0]
                if name in self.SOUND:
                    self.assertEqual((status, err), (0, ""))
                    self.assertIs(record["valid"], True)
                    self.assertEqual(record["problems"], [])
                    self.assertIsInstance(record["formula"], str)
                    continue
                # Rejected by both toolkits, or values that would be plainly wrong.
                self.assertEqual(status, 1, err)
                self.assertIs(record["valid"], False)
                self.assertTrue(record["problems"])
                for problem in record["problems"]:
                    self.assertRegex(problem, r"^line \d+: ")
                # Standard error names each error, or says that the library read no molfile.
                self.assertTrue(all("record 1: " + p in err for p in record["problems"]) or
                                err == "molstruct: standard input: record 1: not a molfile\n", err)
                self.assertEqual((record["formula"], record["weight"]), (None, None))
                self.assertEqual((record["hydrogens"], record["rings"]), ([], []))
        for name, (_, verdicts) in cases.items():
            if verdicts == ("rejects", "rejects"):
                self.assertNotIn(name, self.SOUND)

    def test_warnings_keep_the_record_valid_and_every_output_shows_the_problems(self):
        cases = malformed_cases()
        status, out, _ = run("info", "--json", "-", stdin=cases["bond_type_9"][0].encode())
        self.assertEqual(status, 0)
        warnings = json_lines(out)[0]["warnings"]
        self.assertEqual(len(warnings), 1)
        self.assertRegex(warnings[0], r"^line 8: .*bond type 9")
        # The summary lists the problems after "valid", the table in its last column.
        charge = cases["charge_code_99"][0].encode()
        status, summary, _ = run("info", "--summary", "-", stdin=charge)
        lines = summary.decode().splitlines()
        self.assertEqual((status, lines[2]), (1, "valid       no"))
        self.assertRegex(lines[3], r"^problem     line 5: .*charge code")
        self.assertNotIn("formula", summary.decode())  # C2H105 is no formula to show
        status, table, _ = run("info", "-", stdin=charge + b"$$$$\n" + charge)
        rows = [row.split("\t") for row in table.decode().splitlines()]
        self.assertEqual(status, 1)
        self.assertEqual([row[2:5] for row in rows[1:]], [["no", "", ""]] * 2)
        self.assertRegex(rows[1][-1], r"^line 5: .*charge code")


class HostValues(unittest.TestCase):
    def test_host_values_are_the_molecules_own_as_before(self):
        status, out, err = run("info", "--json", "--host-values", EXAMPLE)
        self.assertEqual((status, err), (0, ""))
        record = json_lines(out)[0]
        self.assertEqual(list(record), JSON_KEYS + HOST_KEYS)
        # The walk's every cycle, the host's symbol order and its own weights, unrounded.
        self.assertEqual(len(record["host_rings"]), 7)
        self.assertIs(record["host_rings_complete"], True)
        self.assertEqual(record["host_formula"], "C19H17N3O5")
        self.assertEqual(record["host_weight"], weight_of({"C": 19, "H": 17, "N": 3, "O": 5}))
        self.assertEqual((len(record["rings"]), record["weight"]), (4, 367.361))
        status, out, _ = run("info", "--json", "--host-values", "--no-rings", EXAMPLE)
        self.assertEqual(list(json_lines(out)[0]),
                         [k for k in JSON_KEYS if k not in RING_KEYS] + HOST_KEYS[2:])
        status, summary, _ = run("info", "--summary", "--host-values", EXAMPLE)
        text = summary.decode()
        self.assertIn("host formula C19H17N3O5\nhost weight 367.3560\nhost rings  7\n", text)


class InfoText(unittest.TestCase):
    def test_summary_of_each_record_only_when_asked(self):
        status, out, err = run("info", "--summary", fixture("ethanol.mol"))
        self.assertEqual(status, 0, err)
        text = out.decode()
        for expected in ["record      1", "name        ethanol", "atoms       3", "bonds       2",
                         "valid       yes", "formula     C2H6O", "weight      46.0690",
                         "rings       0",
                         "hydrogens   6 implicit", "atom 1 C: 3", "bond table", "1\t2\tC\tC\t1",
                         "2\t3\tC\tO\t1"]:
            self.assertIn(expected, text)
        # Several records: one summary each, a blank line after each, in input order.
        status, out, _ = run("info", "--summary", fixture("several.sdf"))
        summaries = out.decode().split("\n\n")
        self.assertEqual((status, summaries[-1]), (1, ""))
        self.assertEqual([s.splitlines()[0] for s in summaries[:-1]],
                         ["record      %d" % n for n in range(1, 5)])

    def test_one_record_prints_the_table_of_many(self):
        _, one, _ = run("info", fixture("ethanol.mol"))
        _, many, _ = run("info", fixture("several.sdf"))
        self.assertEqual(one.decode().splitlines(), many.decode().splitlines()[:2])
        for fmt in ["table", "tsv"]:
            with self.subTest(fmt=fmt):
                self.assertEqual(run("info", "--format", fmt, fixture("ethanol.mol"))[1], one)
        json_out = run("info", "--json", fixture("several.sdf"))[1]
        self.assertEqual(run("info", "--format=json", fixture("several.sdf"))[1], json_out)

    def test_output_options_that_conflict_or_cannot_be_shown_are_refused(self):
        cases = [
            (("--json", "--format", "tsv"), "--format tsv conflicts with --json"),
            (("--format", "tsv", "--format", "json"), "--format json conflicts with --format tsv"),
            (("--summary", "--format", "json"), "--summary conflicts with --format json"),
            (("--summary", "--json"), "--summary conflicts with --json"),
            (("--format", "xml"), "unknown format 'xml'"),
            (("--extended",), "--extended cannot be shown in the table format"),
            (("--format", "tsv", "--extended"), "--extended cannot be shown in the tsv format"),
            (("--data",), "--data cannot be shown in the table format"),
            (("--summary", "--data"), "--data cannot be shown in the summary"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                status, out, err = run("info", *args, fixture("ethanol.mol"))
                self.assertEqual((status, out), (2, b""))
                self.assertIn(message, err)
                self.assertIn("molstruct info --help", err)

    def test_several_records_print_a_table(self):
        status, out, _ = run("info", fixture("several.sdf"))
        self.assertEqual(status, 1)
        rows = [line.split("\t") for line in out.decode().splitlines()]
        self.assertEqual(rows[0], ["record", "name", "valid", "formula", "weight", "atoms", "bonds",
                                   "rings", "problems"])
        self.assertEqual(len(rows), 5)
        self.assertEqual(rows[1], ["1", "ethanol", "yes", "C2H6O", "46.0690", "3", "2", "0", ""])
        # A record with errors: no formula, weight or rings, and its problems.
        self.assertEqual(rows[2][:8], ["2", "broken record", "no", "", "", "0", "0", ""])
        self.assertRegex(rows[2][8], r"^line \d+: ")
        self.assertEqual(rows[3][0:4] + rows[3][5:], ["3", "spiropentane", "yes", "C5H8", "5", "6",
                                                       "2", ""])

    def test_table_weights_have_four_decimals(self):
        # The JSON weight is the shortest text of the double (404.9320000000001 for some sums);
        # the table rounds it to four decimals.
        status, out, _ = run("info", fixture("several.sdf"), EXAMPLE)
        self.assertEqual(status, 1)
        _, json_out, _ = run("info", "--json", fixture("several.sdf"), EXAMPLE)
        weights = [row.split("\t")[5] for row in out.decode().splitlines()[1:]]
        for cell, record in zip(weights, json_lines(json_out)):
            if not record["valid"]:
                self.assertEqual((cell, record["weight"]), ("", None))
                continue
            with self.subTest(cell=cell):
                self.assertRegex(cell, r"^\d+\.\d{4}$")
                self.assertAlmostEqual(float(cell), record["weight"], delta=0.00005)

    def test_control_characters_of_names_do_not_reach_the_terminal(self):
        # A window-title sequence (ESC ] 0 ; ... BEL), DEL, a C1 control in UTF-8 (U+009B, the
        # one-character CSI), and in a text that is not UTF-8 a NUL and the byte 0x81, which
        # Windows-1252 leaves undefined.
        names = [(b"\x1b]0;owned\x07x\x7f\tend", "\ufffd]0;owned\ufffdx\ufffd end",
                  "\x1b]0;owned\x07x\x7f\tend"),
                 (b"caf\xc3\xa9 \xc2\x9b2J", "caf\u00e9 \ufffd2J", "caf\u00e9 \x9b2J"),
                 (b"bin\x00ary\x81 \xe9", "bin\ufffdary\ufffd \u00e9", "bin\x00ary\x81 \u00e9")]
        ethanol = read_bytes(fixture("ethanol.mol"))
        with TempDir() as tmp:
            files = []
            for n, (raw, _, _) in enumerate(names):
                files.append(write(os.path.join(tmp, "%d\x1b[2J.mol" % n),
                                   ethanol.replace(b"ethanol", raw, 1)))
            _, table, _ = run("info", *files)
            _, json_out, _ = run("info", "--json", *files)
            summary = run("info", "--summary", files[0])[1].decode()
        rows = [row.split("\t") for row in table.decode().splitlines()[1:]]
        self.assertEqual([row[2] for row in rows], [shown for _, shown, _ in names])
        self.assertEqual([row[0] for row in rows],
                         [os.path.join(tmp, "%d\ufffd[2J.mol" % n) for n in range(len(names))])
        self.assertEqual([r["name"] for r in json_lines(json_out)], [j for _, _, j in names])
        self.assertIn("name        " + names[0][1] + "\n", summary)
        for text in (table.decode(), summary):
            self.assertFalse([c for c in text if (ord(c) < 0x20 and c not in "\t\n") or
                              0x7f <= ord(c) <= 0x9f])

    def test_two_single_molfiles_make_a_table_with_the_file_column(self):
        status, out, _ = run("info", "--no-rings", fixture("ethanol.mol"), EXAMPLE)
        self.assertEqual(status, 0)
        rows = [line.split("\t") for line in out.decode().splitlines()]
        self.assertEqual(rows[0], ["file", "record", "name", "valid", "formula", "weight", "atoms",
                                   "bonds", "problems"])
        self.assertEqual([r[0] for r in rows[1:]], [fixture("ethanol.mol"), EXAMPLE])
        self.assertEqual([r[4:6] for r in rows[1:]], [["C2H6O", "46.0690"],
                                                      ["C19H17N3O5", "367.3610"]])


def ring_cut_lines(err):
    return [line for line in err.splitlines() if "ring search stopped" in line]


class RingSearch(unittest.TestCase):
    """--ring-budget and how a search cut at its budget shows in every output."""

    def test_a_small_budget_cuts_the_search_and_every_output_says_so(self):
        # Naphthalene and six atoms bonded all to all: both need more than ten units, in the
        # smallest rings and in the molecule's own ring walk.
        data = read_bytes(fixture("naphthalene.mol")) + b"$$$$\n" + read_bytes(fixture("k6.mol"))
        status, out, err = run("info", "--json", "--host-values", "--ring-budget", "10", "-",
                               stdin=data)
        self.assertEqual(status, 0, err)
        cut = json_lines(out)
        self.assertEqual([(r["rings_complete"], r["host_rings_complete"]) for r in cut],
                         [(False, False), (False, False)])
        self.assertEqual([list(r) for r in cut], [JSON_KEYS + HOST_KEYS] * 2)
        self.assertEqual(err.splitlines(), [line % n for n in (1, 2) for line in (
            "molstruct: standard input: record %d: ring search stopped: its work budget of 10 "
            "units was spent; the host rings are incomplete",
            "molstruct: standard input: record %d: perception stopped in the smallest rings: its "
            "work budget of 10 units was spent; the rings are incomplete")])
        # The rings found up to the cut are rings of the full search.
        _, full_out, full_err = run("info", "--json", "--host-values", "--ring-budget",
                                    "1000000000", "-", stdin=data)
        self.assertEqual(full_err, "")
        for part, full in zip(cut, json_lines(full_out)):
            for key in ("rings", "host_rings"):
                self.assertIs(full[key + "_complete"], True)
                self.assertLess(len(part[key]), len(full[key]))
                self.assertLessEqual({tuple(r) for r in part[key]},
                                     {tuple(r) for r in full[key]})
        # The table marks both counts, the summary says it in a line after each list.
        status, table, err = run("info", "--host-values", "--ring-budget=10", "-", stdin=data)
        self.assertEqual((status, len(ring_cut_lines(err))), (0, 2), err)
        rows = [row.split("\t") for row in table.decode().splitlines()]
        self.assertEqual(rows[0][7:11], ["rings", "host_formula", "host_weight", "host_rings"])
        self.assertEqual([(row[7], row[10]) for row in rows[1:]],
                         [("%d+" % len(r["rings"]), "%d+" % len(r["host_rings"])) for r in cut])
        status, summary, err = run("info", "--summary", "--host-values", "--ring-budget", "10",
                                   fixture("naphthalene.mol"))
        self.assertEqual((status, len(ring_cut_lines(err))), (0, 1), err)
        lines = summary.decode().splitlines()
        after_rings = lines[lines.index("rings       %d" % len(cut[0]["rings"])) +
                            len(cut[0]["rings"]) + 1]
        self.assertEqual(after_rings, "  the smallest rings stopped at the work budget of 10 "
                                      "units; the rings above are incomplete")
        after_host = lines[lines.index("host rings  %d" % len(cut[0]["host_rings"])) +
                           len(cut[0]["host_rings"]) + 1]
        self.assertEqual(after_host, "  the ring search stopped at its work budget of 10 units; "
                                     "the rings above are incomplete")

    def test_the_default_budget_finds_every_ring_of_naphthalene(self):
        status, out, err = run("info", "--json", fixture("naphthalene.mol"))
        self.assertEqual((status, err), (0, ""))
        record = json_lines(out)[0]
        self.assertIs(record["rings_complete"], True)
        self.assertEqual(sorted(len(r) for r in record["rings"]), [6, 6])  # the two hexagons
        status, out, err = run("info", "--json", "--host-values", fixture("naphthalene.mol"))
        record = json_lines(out)[0]
        self.assertIs(record["host_rings_complete"], True)
        self.assertEqual(len(record["host_rings"]), 3)  # two hexagons and the ten-membered rim
        status, summary, _ = run("info", "--summary", "--host-values", fixture("naphthalene.mol"))
        self.assertNotIn("stopped", summary.decode())
        status, table, _ = run("info", "--host-values", fixture("naphthalene.mol"),
                               fixture("ethanol.mol"))
        self.assertEqual([row.split("\t")[8:12:3] for row in table.decode().splitlines()[1:]],
                         [["2", "3"], ["0", "0"]])

    def test_no_rings_and_records_that_are_not_molfiles_report_no_cut(self):
        status, out, err = run("info", "--json", "--host-values", "--ring-budget", "0",
                               fixture("several.sdf"))
        self.assertEqual(status, 1)
        records = json_lines(out)
        # Not a molfile: no search.
        self.assertIs(records[1]["rings_complete"], True)
        self.assertIs(records[1]["host_rings_complete"], True)
        self.assertEqual(len(ring_cut_lines(err)),
                         sum(1 for r in records if not r["host_rings_complete"]))
        self.assertEqual(len([line for line in err.splitlines() if "perception stopped" in line]),
                         sum(1 for r in records if not r["rings_complete"]))
        status, out, err = run("info", "--json", "--no-rings", "--ring-budget", "0",
                               fixture("k6.mol"))
        self.assertEqual((status, err), (0, ""))
        self.assertFalse(RING_KEYS & set(json_lines(out)[0]))


class Compress(unittest.TestCase):
    def round_trip(self, molfile):
        status, out, err = run("compress", "-", stdin=molfile)
        self.assertEqual(status, 0, err)
        compressed = out.decode()
        self.assertTrue(compressed.startswith(MARKER))
        self.assertTrue(compressed.endswith("\n"))
        self.assertEqual(len(compressed.strip()) % 4, 0)
        self.assertTrue(all("0" <= c <= "o" for c in compressed.strip()))
        status, back, err = run("decompress", "-", stdin=out)
        self.assertEqual(status, 0, err)
        return back

    def test_round_trip_gives_back_the_molfile(self):
        molfile = read_bytes(EXAMPLE)
        self.assertEqual(self.round_trip(molfile), molfile)

    def test_crlf_molfile_round_trips_exactly(self):
        molfile = read_bytes(EXAMPLE).replace(b"\n", b"\r\n")
        self.assertEqual(self.round_trip(molfile), molfile)

    def test_an_sd_file_of_several_records_needs_record(self):
        several = fixture("several.sdf")
        status, out, err = run("compress", several)
        self.assertEqual((status, out), (2, b""))
        self.assertIn(several + ": holds more than one record; choose one with --record N", err)
        status, out, _ = run("compress", "--record", "1", several)
        self.assertEqual(status, 0)
        status, back, _ = run("decompress", "-", stdin=out)
        self.assertEqual(back, read_bytes(fixture("ethanol.mol")))
        # One record followed by blank lines is one record.
        one = read_bytes(fixture("ethanol.mol")) + b"$$$$\n\n \n"
        self.assertEqual(run("compress", "-", stdin=one)[0], 0)
        for record, status, message in [("2", 1, "record 2: not a molfile"),
                                        ("9", 1, "there is no record 9")]:
            with self.subTest(record=record):
                done = run("compress", "--record", record, several)
                self.assertEqual((done[0], done[1]), (status, b""))
                self.assertIn(message, done[2])

    def test_decompress_of_plain_text_prints_the_molfile_compress_would_take(self):
        sd_file = read_bytes(fixture("several.sdf"))
        cases = [(("decompress", fixture("ethanol.mol")), None),
                 (("decompress", fixture("several.sdf")), None),
                 (("decompress", "-"), sd_file),
                 (("decompress", "-"), b"\xef\xbb\xbf" + sd_file)]
        for args, stdin in cases:
            with self.subTest(args=args, stdin=stdin is not None):
                status, out, err = run(*args, stdin=stdin)
                self.assertEqual((status, err), (0, ""))
                self.assertEqual(out, read_bytes(fixture("ethanol.mol")))
        # The same as the round trip of the first record through a compressed string.
        compressed = run("compress", "--record", "1", "-", stdin=sd_file)[1]
        self.assertEqual(run("decompress", "-", stdin=compressed)[1],
                         read_bytes(fixture("ethanol.mol")))

    def test_failures(self):
        cases = [
            (("compress", "-"), b"not a molfile\n", {}, 1, "standard input: not a molfile"),
            (("decompress", "-"), b"hello\n", {}, 1, "standard input: holds no molfile"),
            (("decompress", "-"), (MARKER + "0000abcd\n").encode(), {}, 1, "Error decompressing:"),
            (("compress", fixture("ethanol.mol")), None,
             {"MOLSTRUCT_BZ2_LIBRARY": "/nonexistent/libbz2.so"}, 2, "Can't load libbz2.dll"),
        ]
        for args, stdin, env, expected_status, message in cases:
            with self.subTest(args=args, stdin=stdin, env=env):
                status, out, err = run(*args, stdin=stdin, env=env)
                self.assertEqual(status, expected_status, err)
                self.assertIn(message, err)


class ErrorStatus(unittest.TestCase):
    def test_usage_and_io_errors_exit_2_with_one_line_naming_the_problem(self):
        missing = "/nonexistent/x.sdf"
        cases = [
            ((), "no command"),
            (("frobnicate",), "unknown command 'frobnicate'"),
            (("info",), "no input file"),
            (("info", "--frobnicate", fixture("ethanol.mol")), "unknown option '--frobnicate'"),
            (("info", "--jobs", "0", fixture("ethanol.mol")), "--jobs"),
            (("info", "--jobs", fixture("ethanol.mol")), "--jobs"),
            (("info", "--ring-budget", "-1", fixture("ethanol.mol")), "--ring-budget"),
            (("info", "--ring-budget", "1e6", fixture("ethanol.mol")), "--ring-budget"),
            (("info", "--ring-budget=", fixture("ethanol.mol")), "--ring-budget"),
            (("info", "--ring-budget", "9223372036854775808", fixture("ethanol.mol")),
             "--ring-budget"),
            (("info", fixture("ethanol.mol"), "--ring-budget"), "--ring-budget"),
            (("info", missing), missing + ": No such file or directory"),
            (("info", FIXTURES), FIXTURES + ": Is a directory"),
            (("compress", missing), missing),
            (("compress", fixture("ethanol.mol"), EXAMPLE), "more than one input file"),
            (("decompress", missing), missing),
            (("draw", fixture("ethanol.mol")), "no output file"),
            (("draw", fixture("ethanol.mol"), "-o", "x.gif"), "x.gif"),
            (("draw", fixture("ethanol.mol"), "-o", "x.svg", "--size", "12"), "--size"),
            (("draw", fixture("ethanol.mol"), "-o", "x.svg", "--background", "plaid"), "plaid"),
            (("draw", fixture("ethanol.mol"), "-o", "x.svg", "--style", "fancy"), "--style"),
            (("draw", fixture("ethanol.mol"), "-o", "x.svg", "--grid", "0x2"), "--grid"),
            (("draw", fixture("ethanol.mol"), "-o", "x.svg", "--grid", "3"), "--grid"),
            (("draw", fixture("ethanol.mol"), "-o", "x.svg", "--records", "5-2"), "--records"),
            (("draw", fixture("ethanol.mol"), "-o", "x.svg", "--records", "1-3", "--record", "2"),
             "--record and --records"),
            (("draw", fixture("ethanol.mol"), "-o", "x.svg", "--style", "classic", "--groups"),
             "--style modern"),
            (("draw", fixture("ethanol.mol"), "-o", "x.svg", "--style", "classic", "--records",
              "1-2"), "--style modern"),
            (("draw", fixture("ethanol.mol"), "-o", "x.svg", "--bond-length", "0"),
             "--bond-length"),
            (("help", "frobnicate"), "unknown command 'frobnicate'"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                status, out, err = run(*args)
                self.assertEqual(status, 2, err)
                self.assertEqual(out, b"")
                self.assertEqual(len(err.splitlines()), 1, err)
                self.assertTrue(err.startswith("molstruct: "), err)
                self.assertIn(message, err)

    def test_messages_show_names_and_values_without_their_control_characters(self):
        evil = "evil\x1b]0;PWNED\x07\x1b[2J"
        shown = "evil\ufffd]0;PWNED\ufffd\ufffd[2J"
        with TempDir() as tmp:
            not_molfile = write(os.path.join(tmp, evil + ".mol"), b"just text\n")
            cases = [(("info", "/nonexistent/" + evil + ".mol"), 2,
                      "/nonexistent/" + shown + ".mol: No such file or directory"),
                     (("info", not_molfile), 1, os.path.join(tmp, shown + ".mol: ")),
                     (("draw", fixture("ethanol.mol"), "-o", "x.svg", "--background", evil), 2,
                      shown),
                     (("info", "--" + evil + "\nmolstruct: forged", fixture("ethanol.mol")), 2,
                      "--" + shown + " molstruct: forged")]
            for args, expected_status, message in cases:
                with self.subTest(args=args):
                    status, _, err = run(*args)
                    self.assertEqual(status, expected_status, err)
                    self.assertIn(message, err)
                    self.assertEqual(err.count("\n"), 1, err)
                    self.assertFalse([c for c in err if (ord(c) < 0x20 and c != "\n") or
                                      0x7f <= ord(c) <= 0x9f], err)

    def test_a_missing_file_among_good_ones_still_reports_the_others(self):
        status, out, err = run("info", "--json", fixture("ethanol.mol"), "/nonexistent/x.mol")
        self.assertEqual(status, 2)
        self.assertEqual(len(json_lines(out)), 1)
        self.assertIn("/nonexistent/x.mol", err)

    def test_not_a_molfile_exits_1(self):
        with TempDir() as tmp:
            empty = write(os.path.join(tmp, "empty.mol"), b"")
            for args in [("info", empty), ("info", "--json", "-"), ("compress", empty)]:
                with self.subTest(args=args):
                    status, _, err = run(*args, stdin=b"just text\n")
                    self.assertEqual(status, 1, err)

    def test_write_error_exits_2(self):
        with open("/dev/full", "wb") as full:
            done = subprocess.run([TOOL, "info", "--json", fixture("several.sdf")], stdout=full,
                                  stderr=subprocess.PIPE, timeout=60)
        self.assertEqual(done.returncode, 2)
        self.assertIn(b"write error", done.stderr)

    def test_a_failed_write_names_its_error_and_ends_the_reading(self):
        # Output of many blocks, then records that are not molfiles: their messages would come
        # if the reading went on after the first failed block.
        data = read_bytes(EXAMPLE) + b"$$$$\n"
        data = data * 3000 + b"broken\n$$$$\n" * 300
        with TempDir() as tmp:
            path = write(os.path.join(tmp, "many.sdf"), data)
            for args in [("--json", "--jobs", "1"), ("--json", "--jobs", "4"), ("--jobs", "8")]:
                with self.subTest(args=args), open("/dev/full", "wb") as full:
                    done = subprocess.run([TOOL, "info", *args, path], stdout=full,
                                          stderr=subprocess.PIPE, timeout=120)
                    self.assertEqual(done.returncode, 2)
                    self.assertEqual(done.stderr.decode(), "molstruct: write error on standard "
                                                          "output: No space left on device\n")

    def test_messages_come_in_input_order_whatever_the_jobs(self):
        # Many batches of records with messages (not a molfile: a counts line promising more
        # atoms than present, a text without an end line; a ring search cut at a budget that
        # ethanol's search fits in and naphthalene's does not), and the message about a missing
        # file between two files.
        short = (b"short\n\n\n  3  0  0  0  0  0  0  0  0  0999 V2000\n"
                 b"    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                 b"M  END\n")
        kinds = [read_bytes(fixture("ethanol.mol")), read_bytes(fixture("naphthalene.mol")),
                 short, b"broken\nno molfile\n"]
        data = b"".join(kinds[n * 7 % 11 % 4] + b"$$$$\n" for n in range(3000))
        with TempDir() as tmp:
            path = write(os.path.join(tmp, "mixed.sdf"), data)
            missing = os.path.join(tmp, "missing.sdf")
            runs = {}
            for jobs in ["1", "4", "8"]:
                status, out, err = run("info", "--json", "--host-values", "--ring-budget", "100",
                                       "--jobs", jobs, path, missing, path)
                runs[jobs] = (status, out, err)
        self.assertEqual(runs["4"], runs["1"])
        self.assertEqual(runs["8"], runs["1"])
        status, _, err = runs["1"]
        self.assertEqual(status, 2)
        lines = err.splitlines()
        gap = lines.index("molstruct: %s: No such file or directory" % missing)
        for part in (lines[:gap], lines[gap + 1:]):
            numbers = [int(line.split(": record ")[1].split(":")[0]) for line in part
                       if "not a molfile" in line or "ring search stopped" in line]
            self.assertEqual(len(numbers),
                             sum(1 for n in range(3000) if n * 7 % 11 % 4 in (1, 2, 3)))
            self.assertEqual(numbers, sorted(numbers))


class Help(unittest.TestCase):
    def test_help_for_the_tool_and_every_command(self):
        for args in [("--help",), ("-h",), ("help",), ("info", "--help"), ("draw", "--help"),
                     ("compress", "--help"), ("decompress", "--help"), ("help", "info"),
                     ("groups", "--help"), ("help", "groups"),
                     ("filter", "--help")]:
            with self.subTest(args=args):
                status, out, err = run(*args)
                self.assertEqual((status, err), (0, ""))
                self.assertTrue(out.startswith(b"usage: molstruct"), out)
        status, out, _ = run("draw", "--help")
        for option in [b"--size", b"--numbers", b"--record", b"--background", b"--margin", b"-o"]:
            self.assertIn(option, out)
        status, out, _ = run("info", "--help")
        for option in [b"--json", b"--no-rings", b"--ring-budget", b"--jobs"]:
            self.assertIn(option, out)

    def test_h_is_help_for_every_command(self):
        for command in ["info", "groups", "draw", "compress", "decompress"]:
            with self.subTest(command=command):
                self.assertEqual(run(command, "-h"), run(command, "--help"))

    def test_a_misspelt_option_or_command_gets_the_nearest_name(self):
        cases = [(("info", "--jsn", EXAMPLE), "(did you mean --json?)"),
                 (("draw", "--sise=3", EXAMPLE), "(did you mean --size?)"),
                 (("inof", EXAMPLE), "(did you mean info?)"),
                 (("info", "--zzzzzz", EXAMPLE), None)]
        for args, hint in cases:
            with self.subTest(args=args):
                status, _, err = run(*args)
                self.assertEqual(status, 2, err)
                if hint is None:
                    self.assertNotIn("did you mean", err)
                else:
                    self.assertIn(hint, err)

    def test_version(self):
        status, out, _ = run("--version")
        self.assertEqual(status, 0)
        self.assertRegex(out.decode(), r"^molstruct \d+\.\d+\.\d+\n$")


def svg_points(path):
    """The points of every polyline of an SVG document."""
    tree = ElementTree.parse(path)
    points = []
    for element in tree.iter("{http://www.w3.org/2000/svg}polyline"):
        for pair in element.get("points").split():
            x, y = pair.split(",")
            points.append((float(x), float(y)))
    return tree.getroot(), points


def svg_texts(root):
    return [t.text for t in root.iter("{http://www.w3.org/2000/svg}text")]


class Draw(unittest.TestCase):
    def draw(self, *args, source=EXAMPLE):
        status, out, err = run("draw", source, *args)
        return status, err

    def test_svg_of_the_example_fits_the_margin_box(self):
        with TempDir() as tmp:
            path = os.path.join(tmp, "example.svg")
            status, err = self.draw("-o", path, "--style", "classic")
            self.assertEqual((status, err), (0, ""))
            root, points = svg_points(path)
        self.assertEqual((root.get("width"), root.get("height")), ("400", "300"))
        self.assertEqual(len(points), 2 * (30 + 9))  # 30 bonds, 9 of them double
        xs = [x for x, _ in points]
        ys = [y for _, y in points]
        # The atoms' box is centred in the area inside the 12-pixel margin and fills it in one
        # direction; the offset line of a double bond may stand a few pixels beyond it.
        self.assertGreaterEqual(min(xs), 12 - 4)
        self.assertLessEqual(max(xs), 400 - 12 + 4)
        self.assertGreaterEqual(min(ys), 12 - 4)
        self.assertLessEqual(max(ys), 300 - 12 + 4)
        self.assertAlmostEqual((min(xs) + max(xs)) / 2, 200, delta=6)
        self.assertAlmostEqual((min(ys) + max(ys)) / 2, 150, delta=6)
        texts = svg_texts(root)
        self.assertEqual(texts.count("O"), 5)
        self.assertEqual(texts.count("N"), 3)
        self.assertIn("+", texts)
        self.assertIn("-", texts)

    def test_size_margin_background_and_numbers(self):
        with TempDir() as tmp:
            plain = os.path.join(tmp, "plain.svg")
            framed = os.path.join(tmp, "framed.svg")
            self.assertEqual(self.draw("-o", plain, "--size", "640x480", "--margin", "0",
                                       "--style", "classic")[0], 0)
            self.assertEqual(self.draw("-o", framed, "--size=640x480", "--margin", "100",
                                       "--background", "#102030", "--numbers",
                                       "--style", "classic")[0], 0)
            root, wide = svg_points(plain)
            framed_root, narrow = svg_points(framed)
            framed_text = read_bytes(framed).decode("utf-8")
        self.assertEqual((root.get("width"), root.get("height")), ("640", "480"))
        span = max(x for x, _ in wide) - min(x for x, _ in wide)
        framed_span = max(x for x, _ in narrow) - min(x for x, _ in narrow)
        self.assertLess(framed_span, span * 0.75)
        self.assertGreaterEqual(min(x for x, _ in narrow), 100 - 6)
        self.assertIn("#102030", framed_text)
        numbers = svg_texts(framed_root)
        self.assertEqual(sorted(int(n) for n in numbers), list(range(1, 28)))

    def test_record_of_an_sd_file(self):
        with TempDir() as tmp:
            path = os.path.join(tmp, "spiro.svg")
            status, err = self.draw("-o", path, "--record", "3", "--style", "classic",
                                    source=fixture("several.sdf"))
            self.assertEqual((status, err), (0, ""))
            _, points = svg_points(path)
            self.assertEqual(len(points), 2 * 6)
            status, err = self.draw("-o", path, "--record", "2", source=fixture("several.sdf"))
            self.assertEqual(status, 1)
            self.assertIn("record 2: not a molfile", err)
            status, err = self.draw("-o", path, "--record", "9", source=fixture("several.sdf"))
            self.assertEqual(status, 2)
            self.assertIn("there is no record 9", err)

    def test_reference_pictures_are_the_golden_files(self):
        """Both styles of every reference molecule, byte for byte (make_reference_pictures.sh
        makes them again after a deliberate change)."""
        molfiles = sorted(f for f in os.listdir(REFERENCE) if f.endswith(".mol"))
        self.assertGreaterEqual(len(molfiles), 12)
        for molfile in molfiles:
            name = molfile[:-4]
            for style in ["modern", "classic"]:
                with self.subTest(name=name, style=style):
                    status, out, err = run("draw", os.path.join(REFERENCE, molfile), "--style",
                                           style, "-o", "-")
                    self.assertEqual((status, err), (0, ""))
                    golden = read_bytes(os.path.join(REFERENCE, name + "." + style + ".svg"))
                    self.assertEqual(out, golden)

    def test_modern_is_the_default_and_writes_to_standard_output(self):
        status, default, err = run("draw", EXAMPLE, "-o", "-")
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(run("draw", EXAMPLE, "--style", "modern", "-o", "-")[1], default)
        self.assertNotEqual(run("draw", EXAMPLE, "--style", "classic", "-o", "-")[1], default)
        root = ElementTree.fromstring(default)
        fills = {t.get("fill") for t in root.iter("{http://www.w3.org/2000/svg}text")}
        self.assertIn("#e60000", fills)  # oxygen, its red darkened to 4.5:1 on white
        self.assertIn("#0000ff", fills)  # nitrogen

    def test_groups_are_translucent_halos_with_names(self):
        status, out, err = run("draw", fixture("ethanol.mol"), "--groups", "-o", "-")
        self.assertEqual((status, err), (0, ""))
        root = ElementTree.fromstring(out)
        halos = [e for e in root.iter() if e.get("fill-opacity") is not None]
        self.assertGreaterEqual(len(halos), 1)
        # Halos lie under the bonds: every one comes before the first line.
        elements = list(root.iter())
        first_line = next(i for i, e in enumerate(elements)
                          if e.tag.split("}")[1] in ("polyline", "path") and e.get("fill") == "none")
        self.assertTrue(all(elements.index(h) < first_line for h in halos))
        self.assertIn("alcohol", svg_texts(root))

    def test_highlight_draws_a_halo_on_each_atom_and_bond_of_every_match(self):
        cases = [("ethanol.mol", "[OX2H]", 1, 0), ("ethanol.mol", "CC", 2, 1),
                 ("ethanol.mol", "N", 0, 0), ("spiropentane.mol", "C1CC1", 6, 6)]
        for name, pattern, atoms, bonds in cases:
            with self.subTest(name=name, pattern=pattern):
                status, out, err = run("draw", fixture(name), "--highlight", pattern, "-o", "-")
                self.assertEqual((status, err), (0, ""))
                halos = [e.tag.split("}")[1] for e in ElementTree.fromstring(out).iter()
                         if e.get("fill-opacity") is not None]
                self.assertEqual((halos.count("ellipse"), halos.count("polygon")),
                                 (atoms, bonds))
        for args, message in [(["--highlight", "C1C"], "--highlight: position 2"),
                              (["--highlight", "C", "--style", "classic"], "need --style modern")]:
            with self.subTest(args=args):
                status, _, err = run("draw", fixture("ethanol.mol"), *args, "-o", "-")
                self.assertEqual(status, 2)
                self.assertIn(message, err)

    def test_sheet_of_records_with_their_names(self):
        several = fixture("several.sdf")
        status, out, err = run("draw", several, "--records", "1-3", "--grid", "3x1", "-o", "-")
        # Record 2 is no molfile: its cell stays empty and the status says so.
        self.assertEqual(status, 1)
        self.assertIn("record 2: not a molfile", err)
        root = ElementTree.fromstring(out)
        self.assertEqual((root.get("width"), root.get("height")), ("750", "200"))
        names = [line.split(b"\n")[0].decode() for line in read_bytes(several).split(b"$$$$\n")]
        texts = svg_texts(root)
        self.assertIn(names[0].strip(), texts)
        self.assertIn(names[2].strip(), texts)
        status, out, err = run("draw", EXAMPLE, "--records", "1", "--grid", "2x2", "--size",
                               "600x500", "-o", "-")
        self.assertEqual((status, err), (0, ""))
        root = ElementTree.fromstring(out)
        self.assertEqual((root.get("width"), root.get("height")), ("600", "500"))

    def test_a_sheet_of_records_that_are_not_there_is_refused(self):
        several = fixture("several.sdf")  # four records
        for args, message in [(("--records", "3-6"), "there is no record 5; records 3 to 6"),
                              (("--records", "9-10"), "there is no record 9; records 9 to 10"),
                              (("--grid", "3x2"), "there is no record 5; records 1 to 6"),
                              (("--record", "4", "--grid", "2x1"),
                               "there is no record 5; records 4 to 5")]:
            with self.subTest(args=args):
                status, out, err = run("draw", several, *args, "-o", "-")
                self.assertEqual((status, out), (1, b""))
                self.assertIn(several + ": " + message, err)

    def test_unwritable_output_exits_2_naming_it(self):
        status, err = self.draw("-o", "/nonexistent/dir/x.svg")
        self.assertEqual(status, 2)
        self.assertIn("/nonexistent/dir/x.svg", err)
        self.assertEqual(len(err.splitlines()), 1)

    def qt_picture(self, name, *args):
        with TempDir() as tmp:
            path = os.path.join(tmp, name)
            status, err = self.draw("-o", path, *args)
            if status == 2 and "need a build with Qt" in err:
                self.skipTest("this build has no Qt")
            self.assertEqual(status, 0, err)
            return read_bytes(path)

    def test_png(self):
        png = self.qt_picture("example.png", "--size", "500x320")
        self.assertEqual(png[:8], b"\x89PNG\r\n\x1a\n")
        width, height = struct.unpack(">II", png[16:24])
        self.assertEqual((width, height), (500, 320))
        self.assertNotEqual(png, self.qt_picture("red.png", "--size", "500x320",
                                                 "--background", "red"))

    def test_pdf(self):
        pdf = self.qt_picture("example.pdf")
        self.assertTrue(pdf.startswith(b"%PDF-"))
        # 400 x 300 pixels at 96 dpi are 300 x 225 points.
        self.assertRegex(pdf, rb"/MediaBox \[0 0 300(\.0+)? 225(\.0+)?\]")

    def loaded_qt_libraries(self, *args):
        """The Qt libraries that the loader opened while the tool ran with these arguments."""
        status, _, err = run(*args, env={"LD_DEBUG": "files"})
        self.assertEqual(status, 0, err)
        return {line.split("file=")[1].split()[0] for line in err.splitlines()
                if "file=" in line and "libQt6" in line}

    def test_only_png_and_pdf_load_qt(self):
        with TempDir() as tmp:
            svg = os.path.join(tmp, "example.svg")
            self.assertEqual(self.loaded_qt_libraries("info", "--json", EXAMPLE), set())
            self.assertEqual(self.loaded_qt_libraries("compress", EXAMPLE), set())
            self.assertEqual(self.loaded_qt_libraries("draw", EXAMPLE, "-o", svg), set())
            status, err = self.draw("-o", os.path.join(tmp, "probe.png"))
            if status == 2 and "need a build with Qt" in err:
                self.skipTest("this build has no Qt")
            png = os.path.join(tmp, "example.png")
            self.assertNotEqual(self.loaded_qt_libraries("draw", EXAMPLE, "-o", png), set())

    def test_without_the_picture_module_png_fails_and_svg_works(self):
        with TempDir() as tmp:
            lone = os.path.join(tmp, "molstruct")
            with open(TOOL, "rb") as source, open(lone, "wb") as copy:
                copy.write(source.read())
            os.chmod(lone, 0o755)
            png = os.path.join(tmp, "x.png")
            done = subprocess.run([lone, "draw", EXAMPLE, "-o", png], capture_output=True,
                                  timeout=300)
            err = done.stderr.decode("utf-8", "replace")
            self.assertEqual(done.returncode, 2, err)
            self.assertEqual(len(err.splitlines()), 1, err)
            self.assertIn(png, err)
            self.assertFalse(os.path.exists(png))
            svg = os.path.join(tmp, "x.svg")
            done = subprocess.run([lone, "draw", EXAMPLE, "-o", svg], capture_output=True,
                                  timeout=300)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertTrue(read_bytes(svg).startswith(b"<"))


LAYOUT_3D = os.path.join(HERE, "..", "data", "layout_3d_record.sdf")


class Layout(unittest.TestCase):
    """The modern style lays out 3D records in 2D and leaves out hydrogens that say nothing."""

    def svg(self, *args, source=LAYOUT_3D):
        status, out, err = run("draw", source, "-o", "-", *args)
        self.assertEqual((status, err), (0, ""), args)
        return out

    def test_a_3d_record_is_laid_out_unless_the_file_is_asked_for(self):
        default = self.svg()
        projected = self.svg("--layout", "file")
        places = svg_places(default)
        self.assertGreater(len(places), 5)
        self.assertNotEqual(places, svg_places(projected))
        self.assertEqual(default, self.svg("--layout", "2d"))
        # A 2D file is drawn from its own coordinates unless a layout is asked for.
        self.assertEqual(self.svg(source=EXAMPLE), self.svg("--layout", "file", source=EXAMPLE))
        self.assertNotEqual(self.svg(source=EXAMPLE), self.svg("--layout", "2d", source=EXAMPLE))

    def test_hydrogens_are_hidden_unless_kept(self):
        hidden = svg_texts(ElementTree.fromstring(self.svg()))
        kept = svg_texts(ElementTree.fromstring(self.svg("--hydrogens", "keep")))
        # 69 atoms, 32 of them H: the two amide-like NH and the piperazinium's NH keep an H in
        # their labels; kept, every hydrogen is a label of its own.
        self.assertEqual(hidden.count("H"), 3)
        self.assertEqual(kept.count("H"), 32)
        # Numbers give every atom its place, hydrogens included.
        numbered = svg_texts(ElementTree.fromstring(self.svg("--numbers")))
        self.assertEqual(numbered.count("H"), 32)

    def test_bad_values_are_usage_errors(self):
        cases = [
            (["--layout", "3d"], "--layout"),
            (["--layout"], "--layout"),
            (["--hydrogens", "none"], "--hydrogens"),
            (["--layout", "2d", "--style", "classic"], "--style modern"),
            (["--hydrogens", "keep", "--style", "classic"], "--style modern"),
        ]
        for args, named in cases:
            status, out, err = run("draw", LAYOUT_3D, "-o", "-", *args)
            self.assertEqual(status, 2, args)
            self.assertEqual(out, b"", args)
            self.assertIn(named, err, args)


def kekule_benzene():
    """A benzene molfile with alternating single and double bonds (Kekule form)."""
    lines = ["benzene", "", "", "  6  6  0  0  0  0  0  0  0  0999 V2000"]
    for k in range(6):
        angle = math.pi / 3 * k
        lines.append("%10.4f%10.4f%10.4f C   0  0  0  0  0  0  0  0  0  0  0  0"
                     % (1.4 * math.cos(angle), 1.4 * math.sin(angle), 0))
    for k in range(6):
        lines.append("%3d%3d%3d  0" % (k + 1, (k + 1) % 6 + 1, 2 if k % 2 == 0 else 1))
    lines.append("M  END")
    return ("\n".join(lines) + "\n").encode()


class Aromatic(unittest.TestCase):
    """--aromatic chooses how aromatic rings are drawn: as written, dashed or with a circle."""

    def svg(self, *args):
        status, out, err = run("draw", "-", "-o", "-", *args, stdin=kekule_benzene())
        self.assertEqual((status, err), (0, ""), args)
        return ElementTree.fromstring(out)

    @staticmethod
    def shapes(root):
        """The number of straight pieces drawn and of circles (ellipses)."""
        paths = [p.get("d") for p in root.iter("{http://www.w3.org/2000/svg}path")]
        circles = list(root.iter("{http://www.w3.org/2000/svg}ellipse"))
        return sum(d.count("M") for d in paths), len(circles)

    def test_each_style_draws_the_ring_its_way(self):
        # As written: six bonds and the inner lines of three double bonds.
        self.assertEqual(self.shapes(self.svg()), (9, 0))
        self.assertEqual(self.shapes(self.svg("--aromatic", "as-written")), (9, 0))
        lines, circles = self.shapes(self.svg("--aromatic", "dashed"))
        self.assertGreater(lines, 6 + 6 * 3)  # six bonds, each with a dashed inner line
        self.assertEqual(circles, 0)
        self.assertEqual(self.shapes(self.svg("--aromatic", "circle")), (6, 1))
        # The older flag is the circle style.
        self.assertEqual(ElementTree.tostring(self.svg("--aromatic-circles")),
                         ElementTree.tostring(self.svg("--aromatic", "circle")))

    def test_bad_values_are_usage_errors(self):
        for args, named in [(["--aromatic", "rings"], "--aromatic"), (["--aromatic"], "--aromatic"),
                            (["--aromatic", "circle", "--style", "classic"], "--style modern")]:
            status, out, err = run("draw", "-", "-o", "-", *args, stdin=kekule_benzene())
            self.assertEqual(status, 2, args)
            self.assertEqual(out, b"", args)
            self.assertIn(named, err, args)


def svg_places(document):
    """Where an SVG document draws: its paths' outlines and its texts' positions, in order."""
    root = ElementTree.fromstring(document)
    places = [p.get("d") for p in root.iter("{http://www.w3.org/2000/svg}path")]
    places += [(t.get("x"), t.get("y")) for t in root.iter("{http://www.w3.org/2000/svg}text")]
    return places


def first_difference(got, expected):
    """The first line where two outputs differ, with its number; None when they are equal."""
    if got == expected:
        return None
    pairs = zip(got.splitlines(), expected.splitlines())
    for number, (a, b) in enumerate(pairs, 1):
        if a != b:
            return number, a[:200], b[:200]
    return "lengths", len(got), len(expected)


def sd_records(path):
    """The records of an SD file, each with its "$$$$" line."""
    return [r + b"$$$$\n" for r in read_bytes(path).split(b"$$$$\n") if r.strip()]


class Gzip(unittest.TestCase):
    """Compressed input reads like the plain text it holds: the plain file is the oracle."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.plain = fixture("several.sdf")
        cls.text = read_bytes(cls.plain)
        records = sd_records(cls.plain)
        # Many molfiles, so that the inflated text spans many chunks and batches.
        cls.big_text = (records[0] + records[2]) * 6000
        cls.big_plain = write(cls.path("big.sdf"), cls.big_text)
        cls.big_gz = write(cls.path("big.sdf.gz"), gzip.compress(cls.big_text, 6))
        cls.gz = write(cls.path("several.SDF.Gz"), gzip.compress(cls.text))
        members = gzip.compress(records[0]) + gzip.compress(b"".join(records[1:]))
        cls.members = write(cls.path("members.sdf.gz"), members)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    @classmethod
    def path(cls, name):
        return os.path.join(cls.tmp.name, name)

    def assert_same_run(self, plain_args, gz_args, stdin=None):
        plain = run(*plain_args)
        gz = run(*gz_args, stdin=stdin)
        self.assertEqual(gz[0], plain[0], gz[2])
        self.assertEqual(gz[1], plain[1])
        return gz

    def test_every_command_reads_gzip_files_and_gzip_standard_input(self):
        for command in [("info", "--json"), ("info",), ("compress",), ("decompress",)]:
            with self.subTest(command=command):
                for source in [self.gz, self.members]:
                    self.assert_same_run((*command, self.plain), (*command, source))
                self.assert_same_run((*command, self.plain), (*command, "-"),
                                     stdin=read_bytes(self.gz))
        plain_svg, gz_svg = self.path("plain.svg"), self.path("gz.svg")
        run("draw", self.plain, "--record", "3", "-o", plain_svg)
        status, _, err = run("draw", self.gz, "--record", "3", "-o", gz_svg)
        self.assertEqual(status, 0, err)
        self.assertEqual(read_bytes(gz_svg), read_bytes(plain_svg))

    def test_large_gzip_input_with_any_jobs_and_several_files_at_once(self):
        for jobs in ["1", "4"]:
            with self.subTest(jobs=jobs):
                self.assert_same_run(("info", "--json", "--jobs", jobs, self.big_plain),
                                     ("info", "--json", "--jobs", jobs, self.big_gz))
        several = [self.big_gz, self.gz, self.big_gz, self.members]
        plain = [self.big_plain, self.plain, self.big_plain, self.plain]
        _, plain_out, _ = run("info", "--jobs", "4", *plain)
        status, out, err = run("info", "--jobs", "4", *several)
        self.assertEqual(status, 1, err)  # several.sdf holds a record that is not a molfile
        rows = [line.split(b"\t", 1) for line in out.splitlines()[1:]]
        plain_rows = [line.split(b"\t", 1) for line in plain_out.splitlines()[1:]]
        self.assertEqual([r[1] for r in rows], [r[1] for r in plain_rows])
        self.assertEqual(rows[0][0], self.big_gz.encode())

    def test_records_cut_at_any_place_of_the_inflated_text_read_like_the_plain_file(self):
        # The workers split inflated text in segments: a byte order mark, CRLF lines, records
        # that are not molfiles, a record longer than a segment (the rest is read record by
        # record), a last record without "$$$$" or with "$$$$" and no line end.
        records = sd_records(self.plain)
        crlf = [r.replace(b"\n", b"\r\n") for r in records]
        long_record = records[0].replace(b"$$$$\n", b"> <NOTE>\n" + b"x" * 700000 + b"\n\n$$$$\n")
        many = b"".join(records + crlf) * 300
        cases = {
            "bom_crlf": b"\xef\xbb\xbf" + many + records[1].replace(b"$$$$\n", b""),
            "long_middle": many + long_record + many,
            "long_first": b"\xef\xbb\xbf" + long_record + many + b"$$$$",
            "no_end": many + b"$$$$",
        }
        for name, content in cases.items():
            plain = write(self.path(name + ".sdf"), content)
            gz = write(self.path(name + ".sdf.gz"), gzip.compress(content, 1))
            for args in [("--json", "--data"), ("--field", "NOTE")]:
                for jobs in ["1", "4"]:
                    with self.subTest(name=name, args=args, jobs=jobs):
                        expected = run("info", *args, "--jobs", jobs, plain)
                        got = run("info", *args, "--jobs", jobs, gz)
                        self.assertEqual(got[0], expected[0], got[2])
                        self.assertEqual(first_difference(got[1], expected[1]), None)
                        self.assertEqual(got[2].replace(gz, "F"),
                                         expected[2].replace(plain, "F"))

    def test_truncated_or_corrupt_gzip_is_an_error_that_keeps_the_records_before_it(self):
        data = read_bytes(self.big_gz)
        corrupt = bytearray(data)
        corrupt[-8] ^= 0xFF  # the checksum of the inflated text
        cases = [
            ("cut.sdf.gz", data[:len(data) // 2], "truncated gzip data"),
            ("header.sdf.gz", data[:5], "truncated gzip data"),
            ("empty.sdf.gz", b"", "truncated gzip data"),
            ("corrupt.sdf.gz", bytes(corrupt), "corrupt gzip data"),
            ("plain.sdf.gz", self.text, "not gzip data"),
        ]
        _, whole, _ = run("info", "--json", "--no-rings", self.big_plain)
        for name, content, message in cases:
            path = write(self.path(name), content)
            for jobs in ["1", "3"]:
                with self.subTest(name=name, jobs=jobs):
                    status, out, err = run("info", "--json", "--no-rings", "--jobs", jobs, path)
                    self.assertEqual(status, 2, err)
                    self.assertIn("molstruct: " + path + ": " + message, err)
                    # The records before the damage, each whole, and no piece of the next.
                    self.assertTrue(whole.startswith(out), err)
                    self.assertTrue(out == b"" or out.endswith(b"}\n"))
                    if name == "cut.sdf.gz":
                        self.assertGreater(len(json_lines(out)), 1000)
            with self.subTest(name=name, command="draw"):
                status, _, err = run("draw", path, "--record", "99999", "-o", self.path("x.svg"))
                self.assertEqual(status, 2, err)
                self.assertIn(message, err)


    def test_a_bad_checksum_in_a_member_stops_the_reading_before_the_next_member(self):
        # The text of a member passes on as it is inflated, and its checksum is checked at its
        # end (on the reading thread with ISA-L, in the inflater with zlib, which drops the
        # text of the read that finds it wrong): records of that member come out, each whole,
        # and none of the members after it.
        records = sd_records(self.big_plain)
        half = len(records) // 2
        first, rest = b"".join(records[:half]), b"".join(records[half:])
        bad_first = bytearray(gzip.compress(first, 6))
        bad_first[-8] ^= 0x01  # the CRC-32 in its trailer
        path = write(self.path("bad_first_member.sdf.gz"), bytes(bad_first) + gzip.compress(rest))
        _, expected, _ = run("info", "--json", "--no-rings", write(self.path("first.sdf"), first))
        for jobs in ["1", "4"]:
            with self.subTest(jobs=jobs):
                status, out, err = run("info", "--json", "--no-rings", "--jobs", jobs, path)
                self.assertEqual(status, 2, err)
                self.assertEqual(err.count("\n"), 1, err)
                self.assertIn(path + ": corrupt gzip data (checksum mismatch)", err)
                self.assertTrue(expected.startswith(out))
                self.assertTrue(out.endswith(b"}\n"))
                self.assertGreater(len(json_lines(out)), half // 2)


class Extended(unittest.TestCase):
    """info --extended: the perceived chemistry, checked by hand on small fixtures."""

    def test_phenol_by_hand(self):
        status, out, err = run("info", "--json", "--extended", fixture("phenol.mol"))
        self.assertEqual((status, err), (0, ""))
        record = json_lines(out)[0]
        self.assertEqual(list(record), JSON_KEYS + EXTENDED_KEYS)
        self.assertEqual([sorted(ring) for ring in record["rings"]], [[0, 1, 2, 3, 4, 5]])
        ring = record["rings"][0]
        bonded = {frozenset(row[:2]) for row in record["bond_table"]}
        for i in range(6):  # ring order: each atom bonded to the next
            self.assertIn(frozenset((ring[i] + 1, ring[(i + 1) % 6] + 1)), bonded)
        self.assertEqual(record["aromatic_atoms"], [0, 1, 2, 3, 4, 5])
        self.assertEqual(record["functional_groups"],
                         [{"atoms": [6], "environment": [0], "type": "Oc", "name": "phenol"}])
        # C6H6O: 6 * 12 + 6 * 1.00782503 + 15.99491462; 6 * 12.011 + 6 * 1.008 + 15.999.
        self.assertEqual(record["exact_mass"], 94.0419)
        self.assertEqual(record["weight"], 94.113)
        self.assertEqual(record["formula"], "C6H6O")

    def test_exact_mass_of_an_ion_lacks_its_electrons(self):
        # Phenolate, C6H5O-: 93.0340398 for the atoms, one electron (0.0005486 u) more.
        phenolate = read_bytes(fixture("phenol.mol")).replace(b"M  END", b"M  CHG  1   7  -1\nM  END")
        status, out, err = run("info", "--json", "--extended", "-", stdin=phenolate)
        self.assertEqual((status, err), (0, ""))
        record = json_lines(out)[0]
        self.assertEqual((record["formula"], record["exact_mass"]), ("C6H5O-", 93.0346))

    def test_a_perception_past_its_work_budget_says_so_beside_the_values(self):
        # Two rings of 1,000 atoms joined atom by atom: the smallest rings spend the default
        # budget before the two long rings are found.
        status, out, err = run("info", "--json", "--extended", "-",
                               stdin=prism_band_v3000(1000).encode())
        self.assertEqual(status, 0, err)
        record = json_lines(out)[0]
        self.assertIs(record["perception_complete"], False)
        self.assertEqual(record["perception_stopped"], "smallest rings")
        self.assertIs(record["rings_complete"], False)
        self.assertLess(len(record["rings"]), 1001)
        self.assertEqual(record["aromatic_atoms"], [])
        self.assertEqual(err.splitlines(), [
            "molstruct: standard input: record 1: perception stopped in the smallest rings: its "
            "work budget of 400000000 units was spent; the smallest rings, aromaticity and groups "
            "are incomplete"])
        status, out, err = run("info", "--json", "--extended", "--no-rings", "-",
                               stdin=honeycomb_v3000(10).encode())
        self.assertEqual((status, err), (0, ""))
        self.assertIs(json_lines(out)[0]["perception_complete"], True)
        self.assertEqual(json_lines(out)[0]["perception_stopped"], "")

    def test_summary_of_a_single_record(self):
        status, out, err = run("info", "--summary", "--extended", fixture("phenol.mol"))
        self.assertEqual((status, err), (0, ""))
        text = out.decode()
        _, plain, _ = run("info", "--summary", fixture("phenol.mol"))
        self.assertTrue(text.startswith(plain.decode()[:-1]))
        self.assertEqual(text[len(plain) - 1:],
                         "smiles      c1ccc(cc1)O\n"
                         "inchi       InChI=1S/C6H6O/c7-6-4-2-1-3-5-6/h1-5,7H\n"
                         "inchikey    ISWSIDIOOBJBQZ-UHFFFAOYSA-N\n"
                         "aromatic    6 atoms: 1 C, 2 C, 3 C, 4 C, 5 C, 6 C\n"
                         "groups      1\n"
                         "  phenol: atoms 7 O; type Oc; environment 1 C\n"
                         "exact mass  94.0419\n\n")

    def test_after_the_data_and_empty_for_a_record_that_is_not_a_molfile(self):
        path = fixture("amide_chloride.sdf")
        outputs = set()
        for jobs in ["1", "3"]:
            status, out, err = run("info", "--json", "--data", "--extended", "--jobs", jobs, path)
            self.assertEqual(status, 1)
            self.assertIn("record 2: not a molfile", err)
            outputs.add(out)
        self.assertEqual(len(outputs), 1)
        lines = json_lines(outputs.pop())
        self.assertEqual(list(lines[0]), JSON_KEYS + ["data"] + EXTENDED_KEYS)
        amide = lines[0]
        self.assertEqual(amide["formula"], "C3H6ClNO")
        self.assertEqual([group["atoms"] for group in amide["functional_groups"]],
                         [[0], [2, 3, 4]])
        self.assertEqual(amide["functional_groups"][1]["environment"], [1, 5])
        self.assertEqual((amide["rings"], amide["aromatic_atoms"]), ([], []))
        rejected = lines[1]
        self.assertIs(rejected["valid"], False)
        self.assertEqual([rejected[key] for key in EXTENDED_KEYS], [[], [], True, "", None, None, None, None])

    def test_the_other_keys_and_the_table_stay_as_without_it(self):
        for args in [("--json",), ("--json", "--no-rings"), ("--json", "--data")]:
            with self.subTest(args=args):
                _, plain, _ = run("info", *args, fixture("amide_chloride.sdf"))
                _, extended, _ = run("info", "--extended", *args, fixture("amide_chloride.sdf"))
                for short, long in zip(plain.splitlines(), extended.splitlines(), strict=True):
                    self.assertTrue(long.startswith(short[:-1] + b',"aromatic_atoms":'), long)


class Groups(unittest.TestCase):
    AMIDE = fixture("amide_chloride.sdf")

    def test_readable_groups_of_each_record(self):
        status, out, err = run("groups", self.AMIDE)
        self.assertEqual(status, 1)
        self.assertEqual(err, f"molstruct: {self.AMIDE}: record 2: not a molfile\n")
        self.assertEqual(out.decode(),
                         "record 1: 2-chloro-N-methylacetamide\n"
                         "  alkyl chloride: atoms 1 Cl; type CCl; environment 2 C\n"
                         "  secondary amide: atoms 3 C, 4 O, 5 N; type CNC(C)=O;"
                         " environment 2 C, 6 C\n"
                         "record 2: broken record\n"
                         "  (not a molfile)\n"
                         "record 3: phenol\n"
                         "  phenol: atoms 7 O; type Oc; environment 1 C\n")
        status, out, err = run("groups", fixture("spiropentane.mol"), fixture("ethanol.mol"))
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(out.decode(),
                         f"{fixture('spiropentane.mol')}: record 1: spiropentane\n"
                         "  (no functional groups)\n"
                         f"{fixture('ethanol.mol')}: record 1: ethanol\n"
                         "  alcohol: atoms 3 O; type CO; environment 2 C\n")

    def test_json_has_the_groups_that_info_extended_reports(self):
        _, info, _ = run("info", "--json", "--extended", self.AMIDE)
        expected = [{"record": line["record"], "name": line["name"], "valid": line["valid"],
                     "functional_groups": line["functional_groups"]} for line in json_lines(info)]
        self.assertEqual(len(expected[0]["functional_groups"]), 2)
        for jobs in ["1", "3"]:
            with self.subTest(jobs=jobs):
                status, out, _ = run("groups", "--json", "--jobs", jobs, self.AMIDE)
                self.assertEqual(status, 1)
                lines = json_lines(out)
                self.assertEqual(lines, expected)
                self.assertEqual([list(line) for line in lines],
                                 [["record", "name", "valid", "functional_groups"]] * 3)
        status, out, _ = run("groups", "--json", "-", self.AMIDE, stdin=read_bytes(self.AMIDE))
        lines = json_lines(out)
        self.assertEqual([line.pop("file") for line in lines],
                         ["standard input"] * 3 + [self.AMIDE] * 3)
        self.assertEqual(lines, expected * 2)

    def test_usage_errors(self):
        for args in [("groups",), ("groups", "--bad", self.AMIDE), ("groups", "--jobs", "0")]:
            with self.subTest(args=args):
                status, out, err = run(*args)
                self.assertEqual((status, out), (2, b""))
                self.assertTrue(err.startswith("molstruct: groups: "), err)


class DataItems(unittest.TestCase):
    DATA = (b"> <ID>\n7\n\n> <NOTE> (1)\nfirst line\r\nsecond line\n\n"
            b"> <ID>\n8\n\n> <EMPTY>\n\n")

    def sd_file(self, tmp):
        records = sd_records(fixture("several.sdf"))
        text = read_bytes(fixture("ethanol.mol")) + self.DATA + b"$$$$\n" + records[2]
        return write(os.path.join(tmp, "data.sdf"), text)

    def test_json_data_object_after_the_bond_table(self):
        with TempDir() as tmp:
            path = self.sd_file(tmp)
            for jobs in ["1", "3"]:
                status, out, err = run("info", "--json", "--data", "--jobs", jobs, path)
                self.assertEqual(status, 0, err)
                lines = json_lines(out)
                self.assertEqual(list(lines[0]), JSON_KEYS + ["data"])
                self.assertEqual(lines[0]["data"], {"ID": "7", "NOTE": "first line\nsecond line",
                                                    "EMPTY": ""})
                self.assertEqual(list(lines[0]["data"]), ["ID", "NOTE", "EMPTY"])
                self.assertEqual(lines[1]["data"], {})
            # Without --data the lines are as before.
            _, plain, _ = run("info", "--json", path)
            self.assertNotIn("data", json_lines(plain)[0])

    def test_several_files_start_each_object_with_the_file(self):
        with TempDir() as tmp:
            path = self.sd_file(tmp)
            status, out, err = run("info", "--json", "--no-rings", path, fixture("ethanol.mol"))
            self.assertEqual(status, 0, err)
            lines = json_lines(out)
            self.assertEqual([list(line)[0] for line in lines], ["file"] * 3)
            self.assertEqual([line["file"] for line in lines],
                             [path, path, fixture("ethanol.mol")])

    def test_field_columns_of_the_table(self):
        with TempDir() as tmp:
            path = self.sd_file(tmp)
            status, out, err = run("info", "--field", "NOTE", "--field", "MISSING",
                                   "--field", "ID", path)
            self.assertEqual(status, 0, err)
            rows = [line.split(b"\t") for line in out.splitlines()]
            self.assertEqual(rows[0][-3:], [b"NOTE", b"MISSING", b"ID"])
            self.assertEqual(rows[1][-3:], [b"first line second line", b"", b"7"])
            self.assertEqual(rows[2][-3:], [b"", b"", b""])

    def test_data_items_past_the_limit_are_an_error_of_their_record(self):
        with TempDir() as tmp:
            big = b"> <BIG>\n" + b"x" * (17 << 20) + b"\n\n"
            text = read_bytes(fixture("ethanol.mol")) + big + b"$$$$\n" + read_bytes(
                fixture("ethanol.mol"))
            path = write(os.path.join(tmp, "big.sdf"), text)
            status, out, err = run("info", "--json", "--data", path)
            self.assertEqual(status, 1, err)
            self.assertIn("record 1: data items longer than 16 MiB", err)
            self.assertEqual([line["data"] for line in json_lines(out)], [{}, {}])


class NotMolfileMessages(unittest.TestCase):
    def test_the_message_says_what_the_input_looks_like(self):
        # A file of gzip data is inflated whatever its name: what is still gzip data after that
        # is a record's text.
        gz = gzip.compress(gzip.compress(read_bytes(fixture("several.sdf"))))
        cases = [
            ("smi.txt", b"CCO ethanol\nc1ccccc1 benzene\n", "not a molfile (looks like SMILES)"),
            ("x.inchi", b"InChI=1S/CH4/h1H4\n", "not a molfile (looks like InChI)"),
            ("x.cml", b"<?xml version=\"1.0\"?>\n<cml><molecule/></cml>\n",
             "not a molfile (looks like CML)"),
            ("x.xml", b"<?xml version=\"1.0\"?>\n<html/>\n", "not a molfile (looks like XML)"),
            ("x.sdf", gz, "not a molfile (looks like gzip data"),
            ("x.bin", bytes(range(256)) * 8, "not a molfile (looks like a binary file)"),
            ("x.txt", b"some text\n", "not a molfile"),
        ]
        with TempDir() as tmp:
            for name, content, message in cases:
                path = write(os.path.join(tmp, name), content)
                for args in [("info",), ("info", "--json"), ("draw", "-o", os.path.join(tmp, "a.svg")),
                             ("compress",)]:
                    with self.subTest(name=name, args=args):
                        status, out, err = run(*args, path)
                        self.assertEqual(status, 1, err)
                        self.assertEqual(len(err.splitlines()), 1, err)
                        self.assertIn(path + ": ", err)
                        self.assertIn(message, err)
                        self.assertEqual(name == "x.txt", "(looks like" not in err, err)
                        if name in ("x.sdf", "x.bin"):
                            # Bytes that are not text are never shown as a name.
                            self.assertLess(len(out), 400, out)
                            if args == ("info", "--json"):
                                self.assertEqual(json_lines(out)[0]["name"], "")


class LargeInput(unittest.TestCase):
    """Progress on a terminal and flat memory for large SD files."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        unit = read_bytes(EXAMPLE) + b"$$$$\n"
        cls.small = write(os.path.join(cls.tmp.name, "small.sdf"), unit * 3000)   # ~ 6 MB
        cls.large = write(os.path.join(cls.tmp.name, "large.sdf"), unit * 24000)  # ~ 50 MB

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def run_with_terminal_stderr(self, path, stdout_too=False):
        """What the tool wrote to a terminal on its standard error (and output, if asked)."""
        controller, terminal = pty.openpty()
        try:
            process = subprocess.Popen([TOOL, "info", "--json", "--no-rings", path],
                                       stdout=terminal if stdout_too else subprocess.DEVNULL,
                                       stderr=terminal)
            os.close(terminal)
            terminal = -1
            seen = b""
            while True:
                try:
                    chunk = os.read(controller, 4096)
                except OSError:
                    break
                if not chunk:
                    break
                seen += chunk
            self.assertEqual(process.wait(timeout=300), 0)
            return seen
        finally:
            os.close(controller)
            if terminal >= 0:
                os.close(terminal)

    def test_progress_bar_only_on_a_terminal(self):
        seen = self.run_with_terminal_stderr(self.small)
        self.assertIn(b"[#", seen)
        self.assertIn(b"records", seen)
        self.assertTrue(seen.endswith(b"\r\x1b[K"), seen[-40:])
        status, _, err = run("info", "--json", "--no-rings", self.small)
        self.assertEqual((status, err), (0, ""))
        tiny = self.run_with_terminal_stderr(fixture("ethanol.mol"))
        self.assertEqual(tiny, b"")

    def test_no_progress_bar_when_the_output_goes_to_the_terminal_too(self):
        seen = self.run_with_terminal_stderr(self.small, stdout_too=True)
        self.assertNotIn(b"[#", seen)
        self.assertNotIn(b"\x1b[K", seen)
        self.assertEqual(seen.count(b'{"record":'), 3000)

    def test_endless_input_stops_at_the_record_size_limit(self):
        oversized = "record 1: molfile text longer than 16 MiB, not read"
        cases = [(("info",), oversized), (("info", "--json", "--data"), oversized),
                 (("draw", "-o", os.path.join(self.tmp.name, "zero.svg")), oversized),
                 (("draw", "-o", os.path.join(self.tmp.name, "zero.svg"), "--record", "3"),
                  "molfile text longer than 16 MiB"),
                 (("compress",), "/dev/zero: molfile text longer than 16 MiB"),
                 (("decompress",), "/dev/zero: molfile text longer than 16 MiB")]
        for args, message in cases:
            with self.subTest(args=args):
                done = subprocess.run([TOOL, args[0], "/dev/zero", *args[1:]],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                      timeout=120)
                self.assertEqual(done.returncode, 1, done.stderr)
                self.assertIn(message, done.stderr.decode())

    def test_a_fifo_of_endless_lines_stops_at_the_limit(self):
        fifo = os.path.join(self.tmp.name, "endless.fifo")
        os.mkfifo(fifo)
        process = subprocess.Popen([TOOL, "info", fifo], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE)
        try:
            with open(fifo, "wb", buffering=0) as writer:
                lines = b"endless line\n" * 4096
                try:
                    while process.poll() is None:
                        writer.write(lines)
                except BrokenPipeError:
                    pass
            _, err = process.communicate(timeout=120)
        finally:
            process.kill()
        self.assertEqual(process.returncode, 1, err)
        self.assertIn(b"record 1: molfile text longer than 16 MiB, not read", err)

    def peak_memory_kib(self, path):
        environment = dict(os.environ)
        # Keep freed memory from piling up in the sanitizer's quarantine.
        environment["ASAN_OPTIONS"] = environment.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=4"
        process = subprocess.Popen([TOOL, "info", "--json", "--jobs", "4", path],
                                   stdout=subprocess.DEVNULL, env=environment)
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = os.waitstatus_to_exitcode(status)
        self.assertEqual(process.returncode, 0)
        return usage.ru_maxrss

    def test_memory_stays_flat_as_the_input_grows(self):
        small = self.peak_memory_kib(self.small)
        large = self.peak_memory_kib(self.large)
        # Eight times the input may not cost more than a few megabytes more.
        self.assertLess(large, small + 16 * 1024, (small, large))


class Records(unittest.TestCase):
    """Records as other readers split them, whatever the line ends and however the bytes come."""

    def test_a_record_end_with_trailing_blanks_ends_its_record_on_every_path(self):
        example = read_bytes(EXAMPLE)
        data = example + b"$$$$ \t\r\n" + example + b"$$$$\t\n"
        with TempDir() as tmp:
            path = write(os.path.join(tmp, "padded.sdf"), data * 300)
            for args, stdin in [(("--jobs", "1", path), None), (("--jobs", "4", path), None),
                                (("-",), gzip.compress(data * 300))]:
                with self.subTest(args=args):
                    status, out, err = run("info", "--json", *args, stdin=stdin)
                    self.assertEqual(status, 0, err)
                    records = json_lines(out)
                    self.assertEqual(len(records), 600)
                    self.assertTrue(all(r["valid"] and r["formula"] == "C19H17N3O5"
                                        for r in records))

    def test_carriage_return_line_ends_read_like_line_feeds(self):
        lf = read_bytes(fixture("several.sdf"))
        expected = run("info", "--json", fixture("several.sdf"))
        cr = lf.replace(b"\n", b"\r")
        with TempDir() as tmp:
            path = write(os.path.join(tmp, "mac.sdf"), cr)
            for args, stdin in [((path,), None), (("-",), cr), (("-",), gzip.compress(cr))]:
                with self.subTest(args=args):
                    status, out, err = run("info", "--json", *args, stdin=stdin)
                    self.assertEqual(status, expected[0], err)
                    self.assertEqual(json_lines(out), json_lines(expected[1]))

    def test_gzip_data_is_read_by_its_bytes_whatever_the_file_name(self):
        expected = run("info", "--json", fixture("several.sdf"))
        with TempDir() as tmp:
            path = write(os.path.join(tmp, "packed.sdf"),
                         gzip.compress(read_bytes(fixture("several.sdf"))))
            status, out, err = run("info", "--json", path)
        self.assertEqual(status, expected[0], err)
        self.assertEqual(out, expected[1])


def names_of(sd_bytes):
    """The first line of each record of SD text."""
    records = sd_bytes.decode("utf-8").split("$$$$\n")
    return [record.split("\n", 1)[0] for record in records if record.strip()]


def records_of(sd_bytes):
    """Each record's text of SD text, its "$$$$" line included."""
    parts = sd_bytes.decode("utf-8").split("$$$$\n")
    return [part + "$$$$\n" for part in parts if part.strip()]


def names_of_smiles(out):
    """The names of SMILES lines, after each line's tab."""
    return [line.split("\t", 1)[1] for line in out.decode("utf-8").splitlines()]


def activity_sd():
    """Ethanol three times with data items: ACTIVITY 3, 12 and none; a repeated name."""
    molfile = read_bytes(fixture("ethanol.mol")).decode("utf-8")
    body = molfile.split("\n", 1)[1]
    items = ["> <ACTIVITY>\n3\n\n> <NOTE>\nweak acid\n\n",
             "> <ACTIVITY>\n12\n\n> <NOTE>\nfirst\n\n> <NOTE>\nsecond\n\n",
             "> <NOTE>\nno activity\n\n"]
    return "".join("ethanol %d\n%s%s$$$$\n" % (n + 1, body, item)
                   for n, item in enumerate(items)).encode("utf-8")


class Filter(unittest.TestCase):
    def filter_names(self, *args, source=None, stdin=None):
        status, out, err = run("filter", *args, *(["-"] if stdin else [source]), stdin=stdin)
        self.assertEqual(status, 0, err)
        return names_of(out)

    def test_no_condition_copies_every_record_byte_for_byte(self):
        sources = [fixture("several.sdf"), MALFORMED,
                   os.path.join(HERE, "..", "data", "pubchem.200.sdf")]
        for source in sources:
            for jobs in ["1", "4"]:
                with self.subTest(source=source, jobs=jobs):
                    status, out, err = run("filter", "--jobs", jobs, source)
                    self.assertEqual(status, 0, err)
                    self.assertEqual(out, read_bytes(source))

    def test_crlf_records_and_a_last_record_without_separator_stay_whole_records(self):
        text = read_bytes(fixture("ethanol.mol"))
        crlf = text.replace(b"\n", b"\r\n") + b"$$$$\r\n"
        status, out, err = run("filter", "-", stdin=crlf + text)
        self.assertEqual(status, 0, err)
        self.assertEqual(out, crlf + text + (b"" if text.endswith(b"\n") else b"\n") + b"$$$$\n")

    def test_smarts_keep_and_not(self):
        source = fixture("several.sdf")
        cases = [
            (["--smarts", "[OX2H]"], ["ethanol"]),
            (["--smarts", "[#8]", "--smarts", "c"], ["1352598"]),
            (["--not", "--smarts", "[OX2H]"], ["spiropentane", "1352598"]),
            (["--smarts", "C", "--not", "--smarts", "O"], ["spiropentane"]),
            (["--smarts", "[r3]"], ["spiropentane"]),
        ]
        for args, expected in cases:
            with self.subTest(args=args):
                self.assertEqual(self.filter_names(*args, source=source), expected)

    def test_where_expressions(self):
        source = fixture("several.sdf")
        cases = [
            ("weight < 100", ["ethanol", "spiropentane"]),
            ("weight < 100 and atoms >= 4", ["spiropentane"]),
            ("atoms = 3 or rings > 3", ["ethanol", "1352598"]),
            ("not valid", ["broken record"]),
            ("not (weight < 100)", ["broken record", "1352598"]),
            ("weight >= 0", ["ethanol", "spiropentane", "1352598"]),
            ('name ~ "PIRO"', ["spiropentane"]),
            ('name !~ "e"', ["1352598"]),
            ('formula == "C2H6O"', ["ethanol"]),
            ("record != 1 and hydrogens > 8", ["1352598"]),
            ('field("SOURCE") ~ "HAND"', ["ethanol"]),
            ('field("MISSING") != 1', []),
        ]
        for expression, expected in cases:
            with self.subTest(expression=expression):
                self.assertEqual(self.filter_names("--where", expression, source=source),
                                 expected)

    def test_fields_compare_as_numbers_when_both_sides_are_numbers(self):
        sd = activity_sd()
        cases = [
            ('field("ACTIVITY") > 5', ["ethanol 2"]),
            ('field("ACTIVITY") < 5', ["ethanol 1"]),
            ('field("ACTIVITY") > "5"', ["ethanol 2"]),
            ('field("ACTIVITY") != 3', ["ethanol 2"]),
            ('field("NOTE") = "first"', ["ethanol 2"]),
            ('field("NOTE") ~ "acid"', ["ethanol 1"]),
            ('field("NOTE") > "m"', ["ethanol 1", "ethanol 3"]),
        ]
        for expression, expected in cases:
            with self.subTest(expression=expression):
                self.assertEqual(self.filter_names("--where", expression, stdin=sd), expected)

    def test_kept_records_keep_their_data_items_in_order_with_repeated_names(self):
        sd = activity_sd()
        status, out, err = run("filter", "--records", "2", "-", stdin=sd)
        self.assertEqual(status, 0, err)
        self.assertEqual(out.decode("utf-8"), records_of(sd)[1])

    def test_records_and_names(self):
        source = fixture("several.sdf")
        cases = [
            (["--records", "1,3-4"], ["ethanol", "spiropentane", "1352598"]),
            (["--records", "2-2,9"], ["broken record"]),
            (["--name", "spiropentane"], ["spiropentane"]),
            (["--name", "ethanol", "--name", "1352598"], ["ethanol", "1352598"]),
            (["--name", "spiro"], []),
            (["--records", "1-3", "--smarts", "[OX2H]"], ["ethanol"]),
        ]
        for args, expected in cases:
            with self.subTest(args=args):
                self.assertEqual(self.filter_names(*args, source=source), expected)

    def test_bad_conditions_are_refused_naming_the_position(self):
        source = fixture("several.sdf")
        cases = [
            (["--where", "weight <"], "--where: position 8: '<' with nothing after it"),
            (["--where", "mass < 3"], "--where: position 1: unknown name 'mass'"),
            (["--where", "(atoms > 1"], "--where: position 1: unclosed '('"),
            (["--where", "atoms > 1 atoms"], "--where: position 11: unexpected 'a'"),
            (["--where", 'name = "x'], "--where: position 8: unclosed text"),
            (["--where", "field(NOTE) = 1"], "--where: position 7: field takes the data"),
            (["--where", "atoms > 1e"], "--where: position 9: bad number '1e'"),
            (["--where", ""], "--where: position 1: empty expression"),
            (["--where", "atoms; rm -rf /"], "--where: position 6: unexpected ';'"),
            (["--where", "not " * 70 + "valid"], "nested deeper than 64"),
            (["--smarts", "C(("], "--smarts: position"),
            (["--records", "3-1"], "--records: position 2: the range ends before it starts"),
            (["--records", "0"], "--records: position 1: a record number"),
            (["--records", "1,,2"], "--records: position 3: a record number"),
            (["--not"], "--not must be followed by --smarts"),
            (["--not", "--where", "valid"], "--not must be followed by --smarts"),
            (["--format", "mol"], "--format: unknown format 'mol' (sdf, jsonl or smiles)"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                status, out, err = run("filter", *args, source)
                self.assertEqual((status, out), (2, b""))
                self.assertIn(message, err)
                self.assertEqual(len(err.splitlines()), 1, err)

    def test_count_prints_only_the_number_kept(self):
        pubchem = os.path.join(HERE, "..", "data", "pubchem.200.sdf")
        for jobs in ["1", "3"]:
            with self.subTest(jobs=jobs):
                status, out, err = run("filter", "--count", "--jobs", jobs, "--smarts",
                                       "[Cl]", pubchem)
                self.assertEqual((status, err), (0, ""))
                expected = sum(1 for r in records_of(read_bytes(pubchem)) if " Cl " in r)
                self.assertEqual(out, b"%d\n" % expected)
        self.assertEqual(run("filter", "--count", "--name", "x", fixture("several.sdf"))[1],
                         b"0\n")

    def test_jsonl_is_the_info_json_line_of_each_kept_record(self):
        source = fixture("several.sdf")
        _, expected, _ = run("info", "--json", source)
        status, out, err = run("filter", "--format", "jsonl", "--records", "1,3-4", source)
        self.assertEqual(status, 0, err)
        lines = expected.decode("utf-8").splitlines(keepends=True)
        self.assertEqual(out.decode("utf-8"), lines[0] + lines[2] + lines[3])

    def test_smiles_is_the_canonical_smiles_and_name_of_each_kept_record(self):
        pubchem = os.path.join(HERE, "..", "data", "pubchem.200.sdf")
        for source in [fixture("several.sdf"), pubchem]:
            _, info, _ = run("info", "--json", "--identifiers", source)
            valid = [r for r in json_lines(info) if r["valid"]]
            expected = "".join("%s\t%s\n" % (r["smiles"], r["name"]) for r in valid)
            for jobs in ["1", "4"]:
                with self.subTest(source=source, jobs=jobs):
                    status, out, err = run("filter", "--format", "smiles", "--jobs", jobs, source)
                    self.assertEqual(out.decode("utf-8"), expected)
                    broken = len(json_lines(info)) - len(valid)
                    self.assertEqual(status, 1 if broken else 0, err)
                    self.assertEqual(err.count("left out: it holds no molecule"), broken, err)
        status, out, err = run("filter", "--format", "smiles", "--where", "atoms > 3",
                               fixture("several.sdf"))
        self.assertEqual(names_of_smiles(out), ["spiropentane", "1352598"])

    def test_smiles_of_records_with_data_items_crlf_lines_and_smiles_lines(self):
        crlf = read_bytes(fixture("ethanol.mol")).replace(b"\n", b"\r\n") + b"$$$$\r\n"
        lines = b"OCC first\nC1CC ring\n\nc1ccccc1 benzene ring\n"
        cases = [
            (activity_sd(), 0, "CCO\tethanol 1\nCCO\tethanol 2\nCCO\tethanol 3\n", ""),
            (crlf, 0, "CCO\tethanol\n", ""),
            (lines, 1, "CCO\tfirst\nc1ccccc1\tbenzene ring\n",
             "record 2: left out: position"),
            (b"N[C@@H](C)C(=O)O L-alanine\nF/C=C\\F cis\n", 0,
             "C[C@@H](C(=O)O)N\tL-alanine\nC(=C/F)/F\tcis\n", ""),
        ]
        for stdin, code, expected, message in cases:
            with self.subTest(stdin=stdin[:20]):
                status, out, err = run("filter", "--format", "smiles", "-", stdin=stdin)
                self.assertEqual((status, out.decode("utf-8")), (code, expected), err)
                self.assertIn(message, err)

    def test_gzip_in_and_out(self):
        source = read_bytes(fixture("several.sdf"))
        with TempDir() as tmp:
            packed = write(os.path.join(tmp, "in.sdf.gz"), gzip.compress(source))
            out_path = os.path.join(tmp, "out.sdf.gz")
            status, out, err = run("filter", "--jobs", "2", "-o", out_path, "--where", "valid",
                                   packed)
            self.assertEqual((status, out), (0, b""), err)
            with gzip.open(out_path, "rb") as f:
                kept = f.read()
        records = records_of(source)
        self.assertEqual(kept.decode("utf-8"), records[0] + records[2] + records[3])

    def test_output_is_never_an_input_and_appears_only_when_written(self):
        with TempDir() as tmp:
            source = write(os.path.join(tmp, "in.sdf"), read_bytes(fixture("several.sdf")))
            link = os.path.join(tmp, "link.sdf")
            os.symlink(source, link)
            for target in [source, link]:
                with self.subTest(target=target):
                    status, out, err = run("filter", "-o", target, source)
                    self.assertEqual(status, 2)
                    self.assertIn("is one of the input files", err)
                    self.assertEqual(read_bytes(source), read_bytes(fixture("several.sdf")))
            missing = os.path.join(tmp, "missing.sdf")
            out_path = os.path.join(tmp, "out.sdf")
            status, _, err = run("filter", "-o", out_path, source, missing)
            self.assertEqual(status, 2)
            self.assertIn("missing.sdf", err)
            self.assertFalse(os.path.exists(out_path))
            self.assertEqual(sorted(os.listdir(tmp)), ["in.sdf", "link.sdf"])


class InfoMatches(unittest.TestCase):
    def test_json_lists_each_unique_match_only_when_asked(self):
        source = fixture("several.sdf")
        _, plain, _ = run("info", "--json", source)
        cases = [
            ("C1CC1", [[], [], [[0, 1, 2], [0, 3, 4]], []]),
            # one match per atom set: ethanol's C-C bond once, not twice
            ("CC", [[[0, 1]], [], [[0, 1], [0, 2], [0, 3], [0, 4], [1, 2], [3, 4]], [[20, 25]]]),
            ("[OX2H]", [[[2]], [], [], []]),
        ]
        for pattern, expected in cases:
            with self.subTest(pattern=pattern):
                status, out, err = run("info", "--json", "--smarts", pattern, "--jobs", "2",
                                       source)
                self.assertEqual(status, 1, err)  # record 2 is not a molfile
                records = json_lines(out)
                self.assertEqual([r["matches"] for r in records], expected)
                without = [{k: v for k, v in r.items() if k != "matches"} for r in records]
                self.assertEqual(without, json_lines(plain))

    def test_matches_need_json_and_a_readable_pattern(self):
        for args, message in [(["--smarts", "C"], "--smarts cannot be shown in the table"),
                              (["--json", "--smarts", "C(("], "--smarts: position")]:
            with self.subTest(args=args):
                status, out, err = run("info", *args, fixture("ethanol.mol"))
                self.assertEqual((status, out), (2, b""))
                self.assertIn(message, err)


SHARED_RECORDS = os.path.join(HERE, "..", "data", "shared_records.sdf")
SHARED_NAMES = os.path.join(HERE, "..", "data", "shared_records.names")


class SharedRecords(unittest.TestCase):
    """The SD file that the studio and Python read too: the same records and names."""

    def test_records_and_names_are_those_of_the_shared_table(self):
        with open(SHARED_NAMES, encoding="utf-8") as f:
            names = f.read().splitlines()
        status, out, err = run("info", "--json", SHARED_RECORDS)
        self.assertEqual(status, 0, err)
        records = json_lines(out)
        self.assertEqual([r["record"] for r in records], list(range(1, len(names) + 1)))
        self.assertEqual([r["name"] for r in records], names)
        self.assertTrue(all(r["valid"] and r["atoms"] == 1 for r in records), records)


DATA = os.path.join(HERE, "..", "data")
ITEM_NAMES = {"MOLSTRUCT_GROUPS", "MOLSTRUCT_NUMBERS"}


def sd_items(data):
    """The data items of each record of SD text, as lists of (name, value)."""
    records = []
    for record in data.decode("utf-8").split("$$$$\n")[:-1]:
        items, name, lines = [], None, []
        for line in record.split("M  END\n", 1)[1].split("\n"):
            if line.startswith(">") and "<" in line:
                name, lines = line[line.index("<") + 1:line.rindex(">")], []
            elif name is not None and line.strip() == "":
                items.append((name, "\n".join(lines)))
                name = None
            elif name is not None:
                lines.append(line)
        records.append(items)
    return records


class StoredGroups(unittest.TestCase):
    def fill(self, tmp, source, *args, name="out.sdf"):
        out = os.path.join(tmp, name)
        status, stdout, err = run("groups", "--fill", *args, source, "-o", out)
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(stdout, b"")
        return out

    def stored(self, path):
        status, out, err = run("groups", "--stored", "--json", path)
        self.assertEqual((status, err), (0, ""))
        return json_lines(out)

    def test_fill_stores_every_detected_group_and_keeps_every_other_item(self):
        for source in ["bzr.sdf", "pubchem.200.sdf"]:
            with self.subTest(source=source), TempDir() as tmp:
                source = os.path.join(DATA, source)
                out = self.fill(tmp, source, "7:auto groups", name="out.sdf.gz")
                _, detected, _ = run("groups", "--json", source)
                detected = json_lines(detected)
                stored = self.stored(out)
                self.assertEqual(len(stored), len(detected))
                for found, kept in zip(detected, stored):
                    self.assertEqual(kept["record"], found["record"])
                    self.assertEqual(kept["methods"], [{"id": 7, "name": "auto groups"}])
                    self.assertEqual([(g["name"], g["atoms"]) for g in kept["groups"]],
                                     [(g["name"] or g["type"], g["atoms"])
                                      for g in found["functional_groups"]])
                    self.assertEqual([g["number"] for g in kept["groups"]],
                                     list(range(1, len(kept["groups"]) + 1)))
                original = sd_items(read_bytes(source))
                written = sd_items(gzip.decompress(read_bytes(out)))
                self.assertEqual([[i for i in r if i[0] not in ITEM_NAMES] for r in written],
                                 original)

    def test_fill_keeps_a_stored_method_unless_replace(self):
        source = os.path.join(DATA, "bzr.sdf")
        with TempDir() as tmp:
            first = self.fill(tmp, source, "1:first", name="first.sdf")
            both = self.fill(tmp, first, "2:other", name="both.sdf")
            kept = self.fill(tmp, both, "1:second", name="kept.sdf")
            replaced = self.fill(tmp, both, "1:second", "--replace", name="replaced.sdf")
            self.assertEqual(read_bytes(kept), read_bytes(both))
            for before, after in zip(self.stored(both), self.stored(replaced)):
                self.assertEqual(after["methods"], [{"id": 1, "name": "second"},
                                                    {"id": 2, "name": "other"}])
                self.assertEqual([(g["method"], g["name"], g["atoms"]) for g in after["groups"]],
                                 [(g["method"], g["name"], g["atoms"]) for g in before["groups"]])

    def test_table_counts_agree_with_the_stored_groups(self):
        with TempDir() as tmp:
            out = self.fill(tmp, os.path.join(DATA, "pubchem.200.sdf"), "3:auto")
            status, table, err = run("groups", "--table", out)
            self.assertEqual((status, err), (0, ""))
            rows = [line.split("\t") for line in table.decode("utf-8").splitlines()]
            self.assertEqual(rows[0], ["record", "name", "method_id", "method", "group",
                                       "count", "atoms"])
            counts = {}
            for row in rows[1:]:
                self.assertEqual(len(row), 7, row)
                counts[int(row[0])] = counts.get(int(row[0]), 0) + int(row[5] or 0)
                if row[5]:
                    self.assertEqual(len(row[6].split(";")), int(row[5]))
            stored = self.stored(out)
            self.assertEqual(counts, {r["record"]: len(r["groups"]) for r in stored})
            _, bare, _ = run("groups", "--table", os.path.join(DATA, "bzr.sdf"))
            self.assertEqual(bare.decode().splitlines()[1], "1\tAdinazolam\t\t\t\t\t")

    def test_bad_items_are_reported_per_record_and_the_rest_read(self):
        items = ("> <MOLSTRUCT_GROUPS>\nmolstruct-groups 1\n1\tm\t1\tg\t#ff0000\t1 99\n"
                 "1\tm\t2\th\t#00ff00\t1\n\n> <MOLSTRUCT_NUMBERS>\nmolstruct-numbers 9\n1\n\n")
        molfile = read_bytes(fixture("ethanol.mol")).decode()
        with TempDir() as tmp:
            path = write(os.path.join(tmp, "bad.sdf"), (molfile + items + "$$$$\n").encode())
            status, out, err = run("groups", "--stored", "--json", path)
            self.assertEqual(status, 0, err)
            self.assertEqual(err.splitlines(), [
                f"molstruct: {path}: record 1: MOLSTRUCT_GROUPS line 2: atom 99 is past the "
                "record's 3 atoms; the line is not read",
                f"molstruct: {path}: record 1: MOLSTRUCT_NUMBERS: format version 9 is not known "
                "(this reader knows 1); its 1 lines after it are not read"])
            record = json_lines(out)[0]
            self.assertEqual([g["name"] for g in record["groups"]], ["h"])
            self.assertEqual(len(record["problems"]), 2)
            self.assertIsNone(record["numbers"])

    def test_fill_refusals_leave_the_files_alone(self):
        source = os.path.join(DATA, "bzr.sdf")
        with TempDir() as tmp:
            copy = write(os.path.join(tmp, "in.sdf"), read_bytes(source))
            link = os.path.join(tmp, "link.sdf")
            os.symlink(copy, link)
            for args in [("--fill", "1:a", copy, "-o", copy), ("--fill", "1:a", copy, "-o", link)]:
                with self.subTest(args=args):
                    status, _, err = run("groups", *args)
                    self.assertEqual(status, 2)
                    self.assertIn("is the input file", err)
            for args in [("--fill", "1:a", copy), ("--fill", "x:a", copy, "-o", "o.sdf"),
                         ("--table", "--json", copy), ("--replace", copy),
                         ("--stored", "--table", copy)]:
                with self.subTest(args=args):
                    status, _, err = run("groups", *args)
                    self.assertEqual(status, 2, err)
            self.assertEqual(read_bytes(copy), read_bytes(source))
            self.assertEqual(sorted(os.listdir(tmp)), ["in.sdf", "link.sdf"])


DATA = os.path.join(HERE, "..", "data")


def smiles_file_expected():
    """RDKit's formula and weight by line number (tests/data/make_smiles_file_expected.py)."""
    expected = {}
    with open(os.path.join(DATA, "smiles_file_expected.tsv")) as f:
        for line in f:
            if not line.startswith("#"):
                number, formula, weight = line.rstrip("\n").split("\t")
                expected[int(number)] = (formula, float(weight))
    return expected


class SmilesInput(unittest.TestCase):
    def test_smiles_file_records_agree_with_rdkit_and_bad_lines_are_invalid(self):
        source = os.path.join(DATA, "smiles_file.smi")
        expected = smiles_file_expected()
        with TempDir() as tmp:
            compressed = write(os.path.join(tmp, "x.smiles.gz"), gzip.compress(read_bytes(source)))
            for path in (source, compressed):
                with self.subTest(path=path):
                    status, out, err = run("info", "--json", path)
                    self.assertEqual(status, 1, err)
                    records = {line["record"]: line for line in json_lines(out)}
                    self.assertEqual(sorted(records), sorted([*expected, 11, 12]))
                    for number, (formula, weight) in expected.items():
                        self.assertTrue(records[number]["valid"], records[number])
                        self.assertEqual(records[number]["formula"].rstrip("+-"), formula)
                        self.assertAlmostEqual(records[number]["weight"], weight, delta=0.01)
                    self.assertEqual(records[2]["name"], "aspirin")
                    self.assertEqual(records[8]["name"], "tetramethylammonium chloride")
                    self.assertFalse(records[11]["valid"])
                    self.assertEqual(records[11]["problems"],
                                     ["position 3: ring bond 1 is never closed"])
                    self.assertIn("record 11: position 3: ring bond 1 is never closed", err)
                    self.assertIn("record 12: atoms 1, 2, 3, 4, 5: aromatic ring cannot be "
                                  "kekulized", err)
                    self.assertEqual(len(err.splitlines()), 2, err)

    def test_standard_input_is_read_as_smiles_only_when_it_holds_no_molfile(self):
        status, out, err = run("info", "--json", "-", stdin=b"c1ccncc1 pyridine\nCCO\n")
        self.assertEqual(status, 0, err)
        self.assertEqual([(r["formula"], r["name"]) for r in json_lines(out)],
                         [("C5H5N", "pyridine"), ("C2H6O", "")])
        # A molfile named like a SMILES stays a molfile.
        molfile = read_bytes(fixture("ethanol.mol"))
        named = b"CCO" + molfile[molfile.index(b"\n"):]
        status, out, err = run("info", "--json", "-", stdin=named)
        self.assertEqual(status, 0, err)
        self.assertEqual([(r["name"], r["atoms"]) for r in json_lines(out)],
                         [("CCO", json_lines(run("info", "--json", fixture("ethanol.mol"))[1])[0]["atoms"])])

    def test_identifiers_are_the_canonical_smiles_whatever_the_atom_order(self):
        orders = b"OC(=O)c1ccncc1\nc1cc(C(O)=O)ccn1\nn1ccc(cc1)C(=O)O\n"
        for args in (("--identifiers",), ("--extended",)):
            with self.subTest(args=args):
                status, out, err = run("info", "--json", *args, "-", stdin=orders)
                self.assertEqual(status, 0, err)
                smiles = {line["smiles"] for line in json_lines(out)}
                self.assertEqual(len(smiles), 1, smiles)
                again = run("info", "--json", "--identifiers", "-",
                            stdin=smiles.pop().encode() + b"\n")[1]
                self.assertEqual(json_lines(again)[0]["formula"], "C6H5NO2")
        status, out, _ = run("info", "--json", fixture("ethanol.mol"))
        self.assertNotIn("smiles", json_lines(out)[0])
        status, _, err = run("info", "--identifiers", fixture("ethanol.mol"))
        self.assertEqual(status, 2, err)

    def test_identifiers_of_smiles_lines_keep_their_stereo(self):
        stdin = b"N[C@@H](C)C(=O)O L-alanine\nF/C=C\\F cis\nF/C=C/F trans\n"
        status, out, err = run("info", "--json", "--identifiers", "-", stdin=stdin)
        self.assertEqual(status, 0, err)
        self.assertEqual([(r["smiles"], r["inchikey"]) for r in json_lines(out)], [
            ("C[C@@H](C(=O)O)N", "QNAYBMKLOCPYGJ-REOHCLBHSA-N"),
            ("C(=C/F)/F", "WFLOTYSKFUPZQB-UPHRSURJSA-N"),
            ("C(=C\\F)/F", "WFLOTYSKFUPZQB-OWOJBTEDSA-N"),
        ])

    def test_inchi_lines_carry_the_inchi_librarys_warnings(self):
        stdin = (b"InChI=1S/C3H7NO2/c1-2(4)3(5)6/h2H,4H2,1H3,(H,5,6)/t2-/m0/s1 L-alanine\n"
                 b"InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3 ethanol\n")
        status, out, err = run("info", "--json", "-", stdin=stdin)
        self.assertEqual(status, 0, err)
        warnings = [r["warnings"] for r in json_lines(out)]
        self.assertEqual(len(warnings[0]), 1, warnings)
        self.assertTrue(warnings[0][0].startswith("InChI: ") and "stereo" in warnings[0][0],
                        warnings)
        self.assertEqual(warnings[1], [])

    def test_identifiers_give_inchi_and_key_and_null_for_an_invalid_record(self):
        stdin = b"CCO ethanol\nC1CC bad\nC[N+](C)(C)C.[Cl-] salt\n"
        status, out, err = run("info", "--json", "--identifiers", "-", stdin=stdin)
        self.assertEqual(status, 1, err)
        records = json_lines(out)
        self.assertEqual([(r["inchi"], r["inchikey"]) for r in records], [
            ("InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3", "LFQSCWFLJHTTHZ-UHFFFAOYSA-N"),
            (None, None),
            ("InChI=1S/C4H12N.ClH/c1-5(2,3)4;/h1-4H3;1H/q+1;/p-1", "OKIZCWYLBDKLSU-UHFFFAOYSA-M"),
        ])
        status, out, err = run("info", "--summary", "--identifiers", "-", stdin=b"CCO ethanol\n")
        self.assertEqual(status, 0, err)
        self.assertIn(b"inchi       InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3\n", out)
        self.assertIn(b"inchikey    LFQSCWFLJHTTHZ-UHFFFAOYSA-N\n", out)
        status, out, err = run("info", "--summary", "-", stdin=b"CCO ethanol\n")
        self.assertEqual(status, 0, err)
        self.assertNotIn(b"inchi", out.lower())

    def test_inchi_lines_are_read_as_molecules_and_bad_ones_are_invalid(self):
        lines = (b"InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3 ethanol\n"
                 b"InChI=1S/C5H5N/c1-2-4-6-5-3-1/h1-5H\n"
                 b"InChI=1S/C2H6O/q9x broken\n")
        with TempDir() as tmp:
            path = write(os.path.join(tmp, "mixed.smi"), b"c1ccccc1 benzene\n" + lines)
            for args, stdin in ((("-",), lines), ((path,), None)):
                with self.subTest(args=args):
                    status, out, err = run("info", "--json", *args, stdin=stdin)
                    self.assertEqual(status, 1, err)
                    records = json_lines(out)
                    valid = [(r["name"], r["formula"]) for r in records if r["valid"]]
                    self.assertEqual(valid[-2:], [("ethanol", "C2H6O"), ("", "C5H5N")])
                    self.assertFalse(records[-1]["valid"])
                    self.assertEqual(records[-1]["name"], "broken")
                    self.assertTrue(records[-1]["problems"], records[-1])
                    self.assertNotIn("InChI is not read here", err)

    def test_draw_takes_a_record_of_a_smiles_file_by_its_line(self):
        source = os.path.join(DATA, "smiles_file.smi")
        with TempDir() as tmp:
            picture = os.path.join(tmp, "a.svg")
            status, _, err = run("draw", "--record", "7", "-o", picture, source)
            self.assertEqual(status, 0, err)
            self.assertIn(b"<svg", read_bytes(picture))
            status, _, err = run("draw", "--record", "11", "-o", picture, source)
            self.assertEqual(status, 1, err)
            self.assertIn("record 11: position 3: ring bond 1 is never closed", err)


class Convert(unittest.TestCase):
    def smiles_column(self, path):
        return [line.split("\t") for line in read_bytes(path).decode().splitlines()]

    def test_sd_to_smiles_and_back_keeps_the_canonical_smiles_and_the_data_items(self):
        source = fixture("several.sdf")
        with TempDir() as tmp:
            sd, smi, again = (os.path.join(tmp, name) for name in ("a.sdf.gz", "a.smi", "b.smi"))
            status, _, err = run("convert", source, "-o", sd)
            self.assertEqual(status, 1, err)
            self.assertIn("several.sdf: record 2: ", err)
            text = gzip.decompress(read_bytes(sd))
            self.assertEqual(text.count(b"$$$$\n"), 3)
            self.assertIn(b"> <SOURCE>\nhand-made\n", text)
            self.assertIn(b"> <PUBCHEM_COMPOUND_CID>\n1352598\n", text)
            self.assertEqual(run("convert", source, "-o", smi)[0], 1)
            self.assertEqual(run("convert", sd, "-o", again), (0, b"", ""))
            rows = self.smiles_column(smi)
            self.assertEqual([name for _, name in rows], ["ethanol", "spiropentane", "1352598"])
            self.assertEqual(rows, self.smiles_column(again))
            expected = [(r["formula"], r["name"]) for r in json_lines(run("info", "--json", source)[1])
                        if r["valid"]]
            read_back = [(r["formula"], r["name"]) for r in json_lines(run("info", "--json", smi)[1])]
            self.assertEqual(read_back, expected)

    def test_smiles_and_inchi_lines_become_laid_out_sd_records(self):
        lines = (b"OC(=O)c1ccccc1OC(C)=O aspirin\nC[N+](C)(C)C.[Cl-] salt\n"
                 b"InChI=1S/C5H5N/c1-2-4-6-5-3-1/h1-5H pyridine\n")
        with TempDir() as tmp:
            out = os.path.join(tmp, "out.sd")
            status, _, err = run("convert", "--format", "sd", "-o", out, "-", stdin=lines)
            self.assertEqual(status, 0, err)
            records = json_lines(run("info", "--json", out)[1])
            self.assertEqual([(r["name"], r["formula"], r["atoms"]) for r in records],
                             [("aspirin", "C9H8O4", 13), ("salt", "C4H12ClN", 6),
                              ("pyridine", "C5H5N", 6)])
            for record in read_bytes(out).decode().split("$$$$\n")[:-1]:
                lines_of = record.splitlines()
                atoms = int(lines_of[3][:3])
                points = {tuple(line.split()[:2]) for line in lines_of[4:4 + atoms]}
                self.assertEqual(len(points), atoms, record)

    def test_a_molfile_is_one_record(self):
        with TempDir() as tmp:
            out = os.path.join(tmp, "one.mol")
            status, _, err = run("convert", "--record", "3", fixture("several.sdf"), "-o", out)
            self.assertEqual(status, 0, err)
            molfile = read_bytes(out)
            self.assertTrue(molfile.startswith(b"spiropentane\n"), molfile)
            self.assertNotIn(b"$$$$", molfile)
            self.assertEqual(json_lines(run("info", "--json", out)[1])[0]["formula"], "C5H8")
            status, _, err = run("convert", "--record", "9", fixture("several.sdf"), "-o", out)
            self.assertEqual(status, 2)
            self.assertIn("there is no record 9", err)
            self.assertEqual(read_bytes(out), molfile)

    def test_refusals_leave_no_output(self):
        source = fixture("ethanol.mol")
        with TempDir() as tmp:
            copy = write(os.path.join(tmp, "in.sdf"), read_bytes(source))
            link = os.path.join(tmp, "link.sdf")
            os.symlink(copy, link)
            for args, message in [
                ((copy, "-o", copy), "is one of the inputs"),
                ((copy, "-o", link), "is one of the inputs"),
                ((copy, "-o", os.path.join(tmp, "x.txt")), "cannot tell the format"),
                ((copy, "--format", "png", "-o", os.path.join(tmp, "x.sdf")), "unknown format"),
                ((copy, "--record", "1", "-o", os.path.join(tmp, "x.sdf")), "--record"),
                ((copy,), "no output"),
                ((os.path.join(tmp, "missing.sdf"), "-o", os.path.join(tmp, "y.sdf")), "missing.sdf"),
            ]:
                with self.subTest(args=args):
                    status, _, err = run("convert", *args)
                    self.assertEqual(status, 2, err)
                    self.assertIn(message, err)
            self.assertEqual(sorted(os.listdir(tmp)), ["in.sdf", "link.sdf"])
            self.assertEqual(read_bytes(copy), read_bytes(source))


def main():
    global TOOL
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    TOOL = os.path.abspath(sys.argv[1])
    program = unittest.main(argv=[sys.argv[0], *sys.argv[2:]], exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
