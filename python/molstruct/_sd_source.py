"""Where read_sdf reads from: a path, read by the command line's reader itself, or a file
object, whose bytes are fed to that reader through a pipe by a thread of its own."""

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
    feeder = threading.Thread(target=_feed, args=(source, write_end), daemon=True,
                              name="molstruct-sd-feeder")
    feeder.start()
    return _molstruct._SdRecordIterator(read_end, name, data, molecule_type)


def _chunks(source):
    while True:
        chunk = source.read(_CHUNK)
        if not chunk:
            return
        if isinstance(chunk, str):
            chunk = chunk.encode("utf-8")
        yield chunk


def _inflated(chunks, first):
    """The bytes of concatenated gzip members."""
    inflater = zlib.decompressobj(wbits=47)
    pending = first
    while True:
        while pending:
            yield inflater.decompress(pending)
            pending = b""
            if inflater.eof:
                pending = inflater.unused_data
                inflater = zlib.decompressobj(wbits=47)
        pending = next(chunks, None)
        if pending is None:
            yield inflater.flush()
            return


def _feed(source, fd):
    try:
        chunks = _chunks(source)
        first = next(chunks, b"")
        stream = _inflated(chunks, first) if first.startswith(_GZIP_MAGIC) else _plain(chunks, first)
        for block in stream:
            view = memoryview(block)
            while view:
                written = os.write(fd, view)
                view = view[written:]
    except (BrokenPipeError, OSError, ValueError, zlib.error):
        pass  # the reader let go of the records, or the source failed: the records end there
    finally:
        os.close(fd)


def _plain(chunks, first):
    yield first
    yield from chunks
