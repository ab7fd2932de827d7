/*
 * Turns a path or standard input into plain text bytes, inflating gzip data and making lone
 * carriage returns line feeds on the way. Raw bytes go from the descriptor through ReadDescriptor
 * and ReadRaw, and for compressed input on through the gzip stream and the read-ahead buffers, to
 * come out of Read or TakeInflated. ReadAt stands beside that path: it reads by offset and moves
 * no shared position, so several workers can use one input. A regular file's size and modification
 * time are noted at opening and compared again at its end; a difference is remembered and reported
 * as ESTALE.
 */
#include "molstruct/io/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "molstruct/io/gzip_checksums.h"
#include "molstruct/io/gzip_stream.h"
#include "molstruct/io/read_ahead.h"

namespace molstruct::io {
namespace {

// The inflater runs this far ahead of the reader at most.
constexpr std::size_t kInflatedBufferBytes = std::size_t{256} << 10;
// With the buffer size above, 8 x 256 KiB, or 2 MiB of inflated text.
constexpr std::size_t kInflatedBuffers = 8;
constexpr std::string_view kGzipMagic = "\x1f\x8b";

}  // namespace

// Any line feed rules this out: "a\rb" gives true, "a\r\nb" and "ab" give false.
bool HasCarriageReturnLineEnds(std::string_view start) {
    return start.find('\r') != std::string_view::npos && start.find('\n') == std::string_view::npos;
}

// One byte replaces one byte, so sizes and record offsets stay valid after the change.
void CarriageReturnsToLineFeeds(char* bytes, std::size_t size) {
    std::replace(bytes, bytes + size, '\r', '\n');
}

bool HasGzipExtension(std::string_view path) {
    if (path.size() < 3) {
        return false;
    }
    const std::string_view end = path.substr(path.size() - 3);
    return end[0] == '.' && (end[1] == 'g' || end[1] == 'G') && (end[2] == 'z' || end[2] == 'Z');
}

std::string InputDisplayName(const std::string& path) {
    return path == "-" ? std::string("standard input") : path;
}

// Returns null exactly when error is set. A name ending in .gz is inflated without a look at its
// bytes; other files and standard input are inflated when they start with the gzip magic.
std::unique_ptr<InputFile> InputFile::Open(const std::string& path, int& error) {
    error = 0;
    if (path == "-") {
        auto input = std::make_unique<InputFile>(STDIN_FILENO, false, InputDisplayName(path));
        if (input->InflateWhenCompressed() != 0) {
            // The fallback keeps error from being 0 beside a null result, which the caller would
            // report as a success.
            error = errno != 0 ? errno : EIO;
            return nullptr;
        }
        return input;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    struct stat info {};
    // Opening a directory for reading succeeds, so it is refused here and not at the first read.
    // No InputFile owns the descriptor yet, hence the close by hand.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        error = EISDIR;
        return nullptr;
    }
    auto input = std::make_unique<InputFile>(fd, true, path);
    if (HasGzipExtension(path)) {
        input->Inflate();
    } else if (input->InflateWhenCompressed() != 0) {
        error = errno != 0 ? errno : EIO;
        return nullptr;
    }
    return input;
}

// Only a regular file gets a known size; pipes and terminals keep none, which turns off the change
// checks and the probe of line ends.
InputFile::InputFile(int fd, bool owned, std::string displayName)
    : m_fd(fd), m_owned(owned), m_displayName(std::move(displayName)) {
    struct stat info {};
    if (::fstat(m_fd, &info) == 0 && S_ISREG(info.st_mode)) {
        m_knownSize = static_cast<std::int64_t>(info.st_size);
        m_openedModified = info.st_mtim;
        ProbeLineEnds();
    }
}

// Uses ReadAt because it leaves the descriptor's position alone: the first sequential read still
// starts where it would have.
void InputFile::ProbeLineEnds() {
    std::string start(kLineEndProbeBytes, '\0');
    const long n = ReadAt(start.data(), start.size(), 0);
    if (n >= 0) {
        start.resize(static_cast<std::size_t>(n));
        m_lineEnds =
            HasCarriageReturnLineEnds(start) ? LineEnds::kCarriageReturn : LineEnds::kLineFeed;
    }
}

void InputFile::ReadLineEnds(char* bytes, std::size_t size) {
    if (size == 0) {
        return;
    }
    // Bytes before the first line end read the same either way.
    const std::string_view text(bytes, size);
    // The decision is made once, on the first piece that holds a line end, and then holds for the
    // rest of the input.
    if (m_lineEnds == LineEnds::kUndecided && text.find_first_of("\r\n") != std::string::npos) {
        m_lineEnds =
            HasCarriageReturnLineEnds(text) ? LineEnds::kCarriageReturn : LineEnds::kLineFeed;
    }
    if (m_lineEnds == LineEnds::kCarriageReturn) {
        CarriageReturnsToLineFeeds(bytes, size);
    }
}

// Makes sense only once a read has met the end of the file, since fewer raw bytes than the size at
// opening count as a change: 600 bytes read of 1000 means the file was cut. Once true it stays
// true; without a known size it is false.
bool InputFile::FileChanged() const {
    if (m_knownSize < 0 || m_changed.load(std::memory_order_relaxed)) {
        return m_knownSize >= 0;
    }
    struct stat info {};
    const bool changed =
        m_rawBytesRead.load(std::memory_order_relaxed) < static_cast<std::uint64_t>(m_knownSize) ||
        ::fstat(m_fd, &info) != 0 || info.st_size != m_knownSize ||
        info.st_mtim.tv_sec != m_openedModified.tv_sec ||
        info.st_mtim.tv_nsec != m_openedModified.tv_nsec;
    if (changed) {
        m_changed.store(true, std::memory_order_relaxed);
    }
    return changed;
}

long InputFile::ChangedResult() {
    errno = ESTALE;
    return -1;
}

InputFile::~InputFile() {
    // The read-ahead calls the gzip stream, which reads the descriptor through this object, so it
    // must go before the descriptor is closed.
    m_inflated.reset();
    if (m_owned) {
        ::close(m_fd);
    }
}

void InputFile::Unread(std::string bytes) {
    m_unread = std::move(bytes);
    m_unreadTaken = 0;
}

long InputFile::Read(char* buffer, std::size_t size) {
    // Bytes given back come first and skip ReadLineEnds; those left over from TakeInflated were
    // converted there already.
    if (m_unreadTaken < m_unread.size()) {
        const std::size_t count = std::min(size, m_unread.size() - m_unreadTaken);
        std::memcpy(buffer, m_unread.data() + m_unreadTaken, count);
        m_unreadTaken += count;
        return static_cast<long>(count);
    }
    if (ChangedWhileRead()) {
        return ChangedResult();
    }
    const long n = m_inflated ? ReadInflated(buffer, size) : ReadRaw(buffer, size);
    // The inflater may have met the end of the file before it changed: looked at again here.
    if (n == 0 && FileChanged()) {
        return ChangedResult();
    }
    if (n > 0) {
        ReadLineEnds(buffer, static_cast<std::size_t>(n));
    }
    return n;
}

long InputFile::ReadInflated(char* buffer, std::size_t size) {
    if (!m_checksums) {
        return m_inflated->Read(buffer, size);
    }
    const long n = m_checksums->Failed() ? 0 : m_inflated->Read(buffer, size);
    return CheckInflated(buffer, n);
}

// Returns how many of the n inflated bytes may be passed on. If 1000 of 4096 bytes pass before a
// checksum fails, 1000 are returned now; the next call inflates nothing more, has none to pass,
// and returns -1 with EBADMSG. So good text before a bad member still reaches the reader.
long InputFile::CheckInflated(const char* bytes, long n) {
    // After a failure of the inflater the members that ended before it are checked first.
    const std::size_t passed = m_checksums->Take(bytes, n < 0 ? 0 : static_cast<std::size_t>(n));
    if (n < 0 && !m_checksums->Failed()) {
        return n;
    }
    if (passed == 0 && m_checksums->Failed()) {
        errno = EBADMSG;
        return -1;
    }
    return static_cast<long>(passed);
}

// The text starts kInflatedHeadroom bytes into the buffer, which leaves the caller room to put the
// start of a carried-over record in front of it.
long InputFile::TakeInflated(std::unique_ptr<char[]>& buffer) {
    if (!m_checksums) {
        const long n = m_inflated->Take(buffer);
        if (n > 0) {
            ReadLineEnds(buffer.get() + kInflatedHeadroom, static_cast<std::size_t>(n));
        }
        return n;
    }
    std::unique_ptr<char[]> taken;
    const long n = m_checksums->Failed() ? 0 : m_inflated->Take(taken);
    const long passed = CheckInflated(n > 0 ? taken.get() + kInflatedHeadroom : nullptr, n);
    if (passed <= 0) {
        // Nothing can be passed on, so the buffer returns to the read-ahead and the caller's
        // pointer stays untouched.
        m_inflated->GiveBack(std::move(taken));
        return passed;
    }
    ReadLineEnds(taken.get() + kInflatedHeadroom, static_cast<std::size_t>(passed));
    buffer = std::move(taken);
    return passed;
}

void InputFile::GiveBackInflated(std::unique_ptr<char[]> buffer) const {
    m_inflated->GiveBack(std::move(buffer));
}

long InputFile::ReadRaw(char* buffer, std::size_t size) {
    // The bytes taken to look for the gzip magic are replayed first, as a pipe cannot be rewound.
    if (m_rawStartTaken < m_rawStart.size()) {
        const std::size_t count = std::min(size, m_rawStart.size() - m_rawStartTaken);
        std::memcpy(buffer, m_rawStart.data() + m_rawStartTaken, count);
        m_rawStartTaken += count;
        return static_cast<long>(count);
    }
    return ReadDescriptor(buffer, size);
}

long InputFile::ReadDescriptor(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, size);
        if (n > 0) {
            m_rawBytesRead.fetch_add(static_cast<std::uint64_t>(n), std::memory_order_relaxed);
        }
        if (n == 0 && FileChanged()) {
            return ChangedResult();
        }
        // A read interrupted by a signal is tried again; data, the end of the file and other
        // errors are returned.
        if (n >= 0 || errno != EINTR) {
            return static_cast<long>(n);
        }
    }
}

// Loops over short reads, so fewer bytes than asked for mean the end of the file. If that end lies
// before the size at opening, the file was cut: with a size of 1000, getting 50 of 200 bytes at
// offset 900 stops at 950 and fails.
long InputFile::ReadAt(char* buffer, std::size_t size, std::uint64_t offset) const {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n =
            ::pread(m_fd, buffer + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return -1;
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // Bytes missing before the size at opening: the file was cut.
    if (done < size && m_knownSize >= 0 &&
        offset + done < static_cast<std::uint64_t>(m_knownSize)) {
        m_changed.store(true, std::memory_order_relaxed);
        return ChangedResult();
    }
    if (m_lineEnds == LineEnds::kCarriageReturn) {
        CarriageReturnsToLineFeeds(buffer, done);
    }
    return static_cast<long>(done);
}

void InputFile::InflateAhead(std::size_t maxBytes) {
    if (m_inflated) {
        m_inflated->SpillAhead(maxBytes);
    }
}

void InputFile::StopInflatingAhead() {
    if (m_inflated) {
        m_inflated->StopSpilling();
    }
}

void InputFile::Inflate() {
    // The constructor's probe looked at the compressed bytes, whose line ends mean nothing.
    m_lineEnds = LineEnds::kUndecided;  // decided by the inflated text
    if (GzipStream::ChecksApart()) {
        m_checksums = std::make_unique<MemberChecksums>();
    }
    m_gzip = std::make_unique<GzipStream>(
        [this](char* buffer, std::size_t size) { return ReadRaw(buffer, size); },
        m_checksums.get());
    m_inflated = std::make_unique<ReadAhead>(
        [gzip = m_gzip.get()](char* buffer, std::size_t size) { return gzip->Read(buffer, size); },
        kInflatedBufferBytes, kInflatedBuffers, kInflatedHeadroom);
}

int InputFile::InflateWhenCompressed() {
    std::string start;
    char bytes[2];
    // A pipe may deliver one byte at a time, so reading goes on until both magic bytes are there
    // or the input ends.
    while (start.size() < kGzipMagic.size()) {
        const long n = ReadDescriptor(bytes, kGzipMagic.size() - start.size());
        if (n < 0) {
            return -1;
        }
        if (n == 0) {
            break;
        }
        start.append(bytes, static_cast<std::size_t>(n));
    }
    const bool compressed = start == kGzipMagic;
    // Must be set before Inflate, whose source is ReadRaw: the inflater needs the magic bytes too.
    m_rawStart = std::move(start);
    if (compressed) {
        Inflate();
    }
    return 0;
}

std::string InputFile::ReadFailure(int error) const {
    // Comes first because a file cut while it was read can also make the inflater or a checksum
    // fail, and the change is the real cause.
    if (ChangedWhileRead()) {
        return std::string(kChangedWhileReadText);
    }
    // A member whose checksum does not match comes before anything inflated after it.
    if (m_checksums && m_checksums->Failed()) {
        return m_checksums->Failure();
    }
    if (m_gzip && !m_gzip->Failure().empty()) {
        return m_gzip->Failure();
    }
    return std::string("read error: ") + std::strerror(error);
}

// Progress is measured in bytes of the file, so for gzip input the compressed bytes consumed count
// and the argument is ignored.
std::uint64_t InputFile::FileBytesFor(std::uint64_t bytesRead) const {
    return m_gzip ? m_gzip->BytesIn() : bytesRead;
}

}  // namespace molstruct::io
