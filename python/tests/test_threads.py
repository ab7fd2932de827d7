"""Long calls release the GIL, and molecules may be shared between Python threads."""

import threading
import time
from concurrent.futures import ThreadPoolExecutor

import molstruct
from conftest import DATA, SD_FILES


def fullerene():
    record = next(r for r in molstruct.read_sdf(DATA / "ring_systems.sdf")
                  if r.name == "fullerene C60")
    return record.molecule


def longest_stall(call):
    """The longest time, as a share of call()'s time, in which a pure-Python loop in another
    thread did not run while call() ran in this one. The loop keeps only its last tick and the
    longest gap so far, so its memory stays the same however long call() runs."""
    stop = threading.Event()
    state = {"last": None, "gap": 0.0}

    def spin():
        while not stop.is_set():
            now = time.perf_counter()
            if state["last"] is not None:
                state["gap"] = max(state["gap"], now - state["last"])
                state["last"] = now

    spinner = threading.Thread(target=spin)
    spinner.start()
    time.sleep(0.05)
    start = time.perf_counter()
    state["last"] = start
    call()
    end = time.perf_counter()
    stop.set()
    spinner.join()
    gap = max(state["gap"], end - state["last"]) if state["last"] <= end else state["gap"]
    return gap / (end - start)


def test_another_thread_runs_python_while_a_long_call_runs_in_cpp():
    mol = fullerene()
    # The ring search of C60 takes a good part of a second in C++: a call holding the GIL
    # would stall the other thread for nearly all of it.
    assert longest_stall(lambda: sum(range(2 * 10**7))) > 0.5  # the measure sees a held GIL
    assert longest_stall(lambda: mol.host_rings) < 0.3
    # With the host values, info() walks the rings of C60 too: a call long enough that the
    # scheduling of a loaded machine is a small part of it.
    assert longest_stall(
        lambda: list(molstruct.info([DATA / "ring_systems.sdf"], host_values=True))) < 0.3


def test_one_molecule_used_from_several_threads_gives_the_serial_results():
    mol = molstruct.Molecule.from_file(DATA / "pubchem_1352598.mol")
    serial = (mol.formula, mol.rings, mol.host_rings, mol.bond_table, mol.to_svg(groups=True))

    def use(_):
        return (mol.formula, mol.rings, mol.host_rings, mol.bond_table, mol.to_svg(groups=True))

    with ThreadPoolExecutor(max_workers=4) as pool:
        assert all(result == serial for result in pool.map(use, range(16)))


def test_read_sdf_iterators_in_several_threads_each_give_their_file():
    def formulas(path):
        return [r.molecule.formula if r.molecule else None for r in molstruct.read_sdf(path)]

    serial = [formulas(path) for path in SD_FILES]
    with ThreadPoolExecutor(max_workers=len(SD_FILES)) as pool:
        assert list(pool.map(formulas, SD_FILES)) == serial
