"""Random calls into molstruct's Python API, reproducible from a seed.

Each case reads a mutated molfile of the test data (or random bytes, gzip data or a compressed
string) and makes a few random calls on what it got: properties, drawing with random arguments,
methods, groups, selection and numbering, read_sdf. Only the API's documented exceptions may
come out; anything else, or a sanitizer report, ends the run. Case N of seed S depends on
nothing else, so `--seed S --case N` replays it alone.

    python3 fuzz_api.py --seconds 300 [--seed 1] [--trace]   # the package on PYTHONPATH
"""

import argparse
import copy
import faulthandler
import gzip
import io
import logging
import os
import random
import sys
import time
import zlib
from pathlib import Path

import molstruct

EXPECTED = (ValueError, TypeError, IndexError, OSError)  # MolfileError is a ValueError
DATA = Path(os.environ.get("MOLSTRUCT_TEST_DATA", Path(__file__).parents[2] / "tests" / "data"))
FIXTURES = DATA.parent / "cli" / "fixtures"
# Numbers where arithmetic on them goes wrong first.
EDGE_INTS = [0, 1, -1, 2, 7, 255, 256, 9999, 10000, 10001, 2**15, 2**31 - 1, 2**31, -2**31,
             2**32, 2**63 - 1, 2**63, -2**63, 2**80, -2**80]
EDGE_FIELDS = [b"0", b"-1", b"999", b"1000", b"-999", b"99999", b"2147483648", b"1e308",
               b"nan", b"-0", b" ", b"", b"\0", b"\xff\xfe", b"V3000", b"M  END"]


def molfiles():
    """The molfile parts of the test data's records: the seeds that cases mutate."""
    texts = []
    for path in sorted(DATA.glob("*.sdf")) + sorted(FIXTURES.glob("*.[ms][od][lf]")):
        for record in path.read_bytes().split(b"$$$$\n"):
            end = record.find(b"M  END")
            if end >= 0:
                texts.append(record.lstrip(b"\r\n")[: end + 7])
    return texts


def mutated(rng, text):
    """The text with a few random changes of the kinds that break parsers."""
    data = bytearray(text)
    for _ in range(rng.randint(1, 4)):
        kind = rng.randrange(6)
        at = rng.randrange(len(data) + 1)
        if kind == 0 and data:
            data[min(at, len(data) - 1)] = rng.randrange(256)
        elif kind == 1:
            data[at:at] = rng.randbytes(rng.randint(1, 8))
        elif kind == 2:
            del data[at:at + rng.randint(1, 40)]
        elif kind == 3:
            data[at:at + rng.randint(0, 4)] = rng.choice(EDGE_FIELDS)
        elif kind == 4:
            lines = bytes(data).split(b"\n")
            line = rng.randrange(len(lines))
            lines.insert(line, lines[rng.randrange(len(lines))])
            data = bytearray(b"\n".join(lines))
        else:
            del data[at:]
    return bytes(data)


def some_int(rng, low=-3, high=40):
    return rng.choice(EDGE_INTS) if rng.random() < 0.3 else rng.randint(low, high)


def some_text(rng):
    return rng.choice(["", "x", "Methods", "caf\u00e9 \U0001F600", "a" * 300, "\0\n\t",
                       "#ff00ff", "red", "#12345", "rgb(1,2,3)"])


def atom_list(rng, mol):
    count = max(mol.num_atoms, 1)
    return [some_int(rng, -1, count) for _ in range(rng.randint(0, 6))]


def picture_arguments(rng):
    arguments = {}
    for name, low, high in (("width", 1, 500), ("height", 1, 500), ("margin", 0, 60)):
        if rng.random() < 0.5:
            arguments[name] = some_int(rng, low, high)
    for name in ("numbers", "groups"):
        if rng.random() < 0.3:
            arguments[name] = rng.random() < 0.5
    if rng.random() < 0.3:
        arguments["background"] = some_text(rng)
    if rng.random() < 0.4:
        arguments["style"] = rng.choice(["modern", "classic", "classic", "fancy"])
    if rng.random() < 0.3:
        arguments["layout"] = rng.choice(["auto", "file", "2d", "3d"])
    if rng.random() < 0.3:
        arguments["hydrogens"] = rng.choice(["keep", "hide", "all"])
    return arguments


def sd_text(rng, texts):
    records = []
    for _ in range(rng.randint(1, 4)):
        record = mutated(rng, rng.choice(texts)) if rng.random() < 0.7 else rng.choice(texts)
        if rng.random() < 0.5:
            record += b"> <" + rng.randbytes(rng.randint(0, 6)) + b">\n" + rng.randbytes(20) + b"\n"
        records.append(record + rng.choice([b"\n$$$$\n", b"\n$$$$\r\n", b"$$$$", b"\n"]))
    return b"".join(records)


def gzip_bytes(rng, text):
    packed = gzip.compress(text)
    kind = rng.randrange(4)
    if kind == 1:  # cut off
        packed = packed[: rng.randrange(len(packed) + 1)]
    elif kind == 2:  # a byte changed
        at = rng.randrange(len(packed))
        packed = packed[:at] + bytes([rng.randrange(256)]) + packed[at + 1:]
    elif kind == 3:  # a second member, or garbage, after the first
        packed += rng.choice([gzip.compress(text), rng.randbytes(30), b"\x1f\x8b"])
    return packed


def read_records(rng, texts):
    """read_sdf on random SD text, random bytes or gzip data of either, as file objects."""
    text = sd_text(rng, texts) if rng.random() < 0.8 else rng.randbytes(rng.randint(0, 2000))
    source = gzip_bytes(rng, text) if rng.random() < 0.4 else text
    data = rng.random() < 0.5
    for record in molstruct.read_sdf(io.BytesIO(source), data=data):
        assert isinstance(record.number, int) and isinstance(record.problems, tuple)
        assert (record.molecule is None) == (record.error is not None)
        assert (record.data is None) != data
        if record.molecule is not None:
            record.molecule.formula  # noqa: B018 (read for its effects)


def molecule_of(rng, texts):
    kind = rng.random()
    if kind < 0.85:
        text = mutated(rng, rng.choice(texts)) if rng.random() < 0.9 else rng.choice(texts)
        return molstruct.Molecule.from_molfile(text.decode("latin-1") if rng.random() < 0.2
                                               else text)
    compressed = molstruct.Molecule.from_molfile(rng.choice(texts)).to_compressed()
    if kind < 0.95:
        at = rng.randrange(len(compressed) + 1)
        compressed = compressed[:at] + rng.choice(["", "@", "\0", "zz", compressed[:5]]) + \
            compressed[at + rng.randint(0, 3):]
    else:
        compressed = "".join(chr(rng.randrange(32, 127)) for _ in range(rng.randint(0, 80)))
    return molstruct.Molecule.from_compressed(compressed)


PROPERTIES = ["formula", "weight", "num_atoms", "num_bonds", "atoms", "bonds", "hydrogens",
              "rings", "rings_complete", "bond_table", "sssr", "aromatic_atoms",
              "functional_groups", "exact_mass", "average_mass", "formula_hill", "net_charge",
              "molfile", "methods", "current_method", "selected_atoms"]


def small_png(rng, mol):
    arguments = picture_arguments(rng)
    for name, default in (("width", 60), ("height", 40)):  # small pictures suffice
        arguments[name] = min(arguments.get(name, default), 2**31)
    mol.to_png(**arguments)


def select(rng, mol):
    if rng.random() < 0.5:
        mol.select_atoms(atom_list(rng, mol), rng.random() < 0.7)
    else:
        mol.select_rect(*(some_int(rng, -500, 500) for _ in range(4)))


def numbering(rng, mol):
    mol.set_user_number(some_int(rng, -1, mol.num_atoms), some_int(rng))
    mol.mol_to_user(some_int(rng, -1, mol.num_atoms + 1))
    mol.user_to_mol(some_int(rng))


def detected_groups(rng, mol):
    mol.fill_method_with_detected_groups(some_int(rng), some_text(rng))
    mol.get_functional_groups(some_int(rng), rng.random() < 0.5)


def set_current_method(rng, mol):
    mol.current_method = some_int(rng)


# The calls a case makes on its molecule, by name.
MOLECULE_CALLS = {
    "property": lambda rng, mol: getattr(mol, rng.choice(PROPERTIES)),
    "to_svg": lambda rng, mol: mol.to_svg(**picture_arguments(rng)),
    "to_png": small_png,
    "add_method": lambda rng, mol: mol.add_method(some_int(rng), some_text(rng)),
    "current_method": set_current_method,
    "create_group": lambda rng, mol: mol.create_group(some_int(rng), some_text(rng),
                                                      atom_list(rng, mol)),
    "groups": lambda rng, mol: mol.groups(some_int(rng)),
    "select": select,
    "delete_selected_groups": lambda rng, mol: mol.delete_selected_groups(),
    "numbering": numbering,
    "detected groups": detected_groups,
    "smallest_rings": lambda rng, mol: mol.smallest_rings(symmetrized=rng.random() < 0.5),
    "compressed round trip": lambda rng, mol: molstruct.Molecule.from_compressed(
        mol.to_compressed()),
    "copy": lambda rng, mol: copy.copy(mol).to_svg(style=rng.choice(["modern", "classic"])),
}


class Tally(logging.Handler):
    """What a run came to: cases, calls, documented exceptions by type, the slowest call, and
    the messages logged to "molstruct" (counted, not shown)."""

    def __init__(self):
        super().__init__()
        self.cases = 0
        self.calls = 0
        self.raised = {}
        self.messages = 0
        self.slowest = (0.0, "")

    def emit(self, record):
        self.messages += 1

    def call(self, name, function, *arguments):
        start = time.perf_counter()
        self.calls += 1
        try:
            return function(*arguments)
        except EXPECTED as error:
            kind = type(error).__name__
            self.raised[kind] = self.raised.get(kind, 0) + 1
            return None
        finally:
            took = time.perf_counter() - start
            if took > self.slowest[0]:
                self.slowest = (took, f"case {self.cases}: {name}")

    def summary(self, seed, seconds):
        raised = ", ".join(f"{kind} {count}" for kind, count in sorted(self.raised.items()))
        return (f"fuzz_api: seed {seed}: {self.cases} cases, {self.calls} calls in "
                f"{seconds:.1f} s; documented exceptions: {raised or 'none'}; {self.messages} "
                f"messages logged; slowest call "
                f"{self.slowest[0]:.3f} s ({self.slowest[1]})")


def run_case(seed, case, texts, tally):
    rng = random.Random(f"{seed}:{case}")
    tally.cases += 1
    if rng.random() < 0.2:
        tally.call("read_sdf", read_records, rng, texts)
        return
    mol = tally.call("read", molecule_of, rng, texts)
    if mol is None:
        return
    for _ in range(rng.randint(1, 8)):
        name = rng.choice(list(MOLECULE_CALLS))
        tally.call(name, MOLECULE_CALLS[name], rng, mol)


def run(seed, seconds=None, cases=None, first=0, trace=False, case_timeout=60.0):
    """Runs cases first, first + 1, ... until the time or the count is reached; the tally.
    trace names each case on standard error before it runs, for a run a sanitizer may end; a
    case that runs past case_timeout seconds ends the process with the stacks of its threads."""
    texts = molfiles()
    tally = Tally()
    logger = logging.getLogger("molstruct")
    logger.addHandler(tally)
    logger.propagate = False
    deadline = time.monotonic() + seconds if seconds is not None else None
    case = first
    while (cases is None or case < first + cases) and \
            (deadline is None or time.monotonic() < deadline):
        if trace:
            print(f"fuzz_api: seed {seed} case {case}", file=sys.stderr, flush=True)
        faulthandler.dump_traceback_later(case_timeout, exit=True)
        try:
            run_case(seed, case, texts, tally)
        except BaseException:
            print(f"fuzz_api: seed {seed} case {case} raised an undocumented exception; "
                  f"replay with --seed {seed} --case {case}", file=sys.stderr)
            raise
        finally:
            faulthandler.cancel_dump_traceback_later()
        case += 1
    logger.removeHandler(tally)
    logger.propagate = True
    return tally


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--seconds", type=float, help="run for this long")
    parser.add_argument("--cases", type=int, help="run this many cases")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--case", type=int, help="replay this case alone")
    parser.add_argument("--trace", action="store_true", help="name each case before it runs")
    parser.add_argument("--case-timeout", type=float, default=60.0,
                        help="end the run when a case takes longer (seconds)")
    options = parser.parse_args(argv)
    if options.case is not None:
        first, cases = options.case, 1
    else:
        first, cases = 0, options.cases
    if options.seconds is None and cases is None:
        parser.error("give --seconds, --cases or --case")
    start = time.monotonic()
    tally = run(options.seed, options.seconds, cases, first, options.trace, options.case_timeout)
    print(tally.summary(options.seed, time.monotonic() - start))
    return 0


if __name__ == "__main__":
    sys.exit(main())
