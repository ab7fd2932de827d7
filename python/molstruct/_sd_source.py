"""Where read_sdf reads from: a path, read by the command line's reader itself, or a file
object, whose bytes are fed to that reader through a pipe by a thread of its own. When the file
object fails, or its gzip data is broken, the records end there and OSError follows them."""

import os
import threading
import zlib

from . import _molstruct

_CHUNK = 1 << 20
_GZIP_MAGIC = b"\x1f\x8b"


def open_records(source, data, molecule_type):
    if isinstance(source, (str, bytes, os.PathLike)):
        return _molstruct._SdRecordIterator(os.fsdecode(os.fspath(source)), data, molecule_type)
    if not hasattr(source, "read"):
        raise TypeError(f"expected a path or a file object, not {type(source).__name__}")
    name = str(getattr(source, "name", "<file>"))
    read_end, write_end = os.pipe()
    failure = []
    feeder = threading.Thread(target=_feed, args=(source, write_end, failure), daemon=True,
                              name="molstruct-sd-feeder")
    feeder.start()
    records = _molstruct._SdRecordIterator(read_end, name, data, molecule_type)
    return _records_then_failure(records, feeder, failure, name)


def _records_then_failure(records, feeder, failure, name):
    try:
        yield from records
    finally:
        # Letting go of the records closes the pipe's reading end, so that a feeder still
        # writing (the reader stopped early, or the caller did) ends.
        del records
        feeder.join()
    if failure:
        raise OSError(f"{name}: {failure[0]}") from failure[0]


def _chunks(source):
    while True:
        chunk = source.read(_CHUNK)
        if not chunk:
            return
        if isinstance(chunk, str):
            chunk = chunk.encode("utf-8")
        yield chunk


def _inflated(chunks, first):
    """The bytes of concatenated gzip members, at most _CHUNK of them at a time however far the
    data inflate; EOFError when the last member breaks off."""
    inflater = zlib.decompressobj(wbits=47)
    started = False  # the current member has had input
    pending = first
    while pending is not None:
        started = started or bool(pending)
        block = inflater.decompress(pending, _CHUNK)
        yield block
        pending = inflater.unconsumed_tail
        if inflater.eof:
            pending = inflater.unused_data
            inflater = zlib.decompressobj(wbits=47)
            started = False
        elif not pending and len(block) < _CHUNK:  # a full block may have more behind it
            pending = next(chunks, None)
    yield inflater.flush()
    if started and not inflater.eof:
        raise EOFError("the gzip data ends before its end")


def _feed(source, fd, failure):
    try:
        chunks = _chunks(source)
        first = next(chunks, b"")
        stream = _inflated(chunks, first) if first.startswith(_GZIP_MAGIC) else _plain(chunks, first)
        for block in stream:
            view = memoryview(block)
            while view:
                written = os.write(fd, view)
                view = view[written:]
    except BrokenPipeError:
        pass  # the reader let go of the records
    except (OSError, ValueError, EOFError, zlib.error) as error:
        failure.append(error)  # the source failed: the records end there
    finally:
        os.close(fd)


def _plain(chunks, first):
    yield first
    yield from chunks
