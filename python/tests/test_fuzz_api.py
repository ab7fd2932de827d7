"""A short, fixed run of the API fuzz driver: random calls that may raise only the documented
exceptions, under the sanitizers in a sanitizer build."""

import fuzz_api


def test_random_calls_raise_only_documented_exceptions():
    tally = fuzz_api.run(seed=1, cases=2000)
    # The mutations reach the error paths of reading and of the calls, not only the good ones.
    assert {"MolfileError", "IndexError", "OSError", "ValueError"} <= set(tally.raised)
