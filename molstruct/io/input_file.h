#pragma once

#include "molstruct/platform/export.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

namespace molstruct::io {

class GzipStream;
class MemberChecksums;
class ReadAhead;

// An input opened for reading in chunks: a file by its path, or standard input for "-". A file
// whose name ends in ".gz" (any letter case), and standard input that starts with the gzip
// magic bytes, are inflated on a thread of their own ahead of the reading; so is a file of any
// other name that starts with them. Text whose first bytes hold a carriage return and no line
// feed has carriage-return line ends (as old Mac files do): each of its carriage returns is read
// as a line feed, byte for byte, so that offsets stay those of the file.
class MOLSTRUCT_API InputFile {
  public:
    // Opens path; on failure returns null and sets error to the errno value.
    static std::unique_ptr<InputFile> Open(const std::string& path, int& error);
    // Reads from an open descriptor, closing it at the end when owned.
    InputFile(int fd, bool owned, std::string displayName);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Reads up to size bytes; 0 at the end of the input, -1 on a read error (errno kept).
    long Read(char* buffer, std::size_t size);
    // What a failed Read means, for a message after the input's name: "read error: ..." with
    // the error's text, or what is wrong with the gzip data.
    std::string ReadFailure(int error) const;
    // Room in front of each buffer of inflated text that TakeInflated hands out.
    static constexpr std::size_t kInflatedHeadroom = std::size_t{512} << 10;
    // For an inflated input, before any Read: the next buffer of inflated text taken whole
    // instead of copied, and checked as Read checks it; its count bytes lie at
    // [kInflatedHeadroom, kInflatedHeadroom + count) of buffer, and the room before them is
    // the caller's. 0 at the end and -1 on an error as Read, with buffer left alone.
    long TakeInflated(std::unique_ptr<char[]>& buffer);
    // Gives back a buffer that TakeInflated handed out; from any thread.
    void GiveBackInflated(std::unique_ptr<char[]> buffer) const;
    // For an inflated input that waits for its turn: the inflater runs on ahead into a
    // temporary file, up to maxBytes of inflated text beyond its buffers; StopInflatingAhead
    // when its turn comes. Nothing for other inputs.
    void InflateAhead(std::size_t maxBytes);
    void StopInflatingAhead();
    // Gives back bytes that Read returned (the start of the input, looked at to tell what it
    // holds), so that Read returns them again before it reads on. ReadAt does not see them.
    void Unread(std::string bytes);
    // Reads size bytes from offset on, without moving the position that Read reads from; fewer
    // at the end of the input, -1 on a read error (errno kept). For inputs of known size only;
    // several threads may read at once.
    long ReadAt(char* buffer, std::size_t size, std::uint64_t offset) const;
    // The size of a regular file that is read as it is, or -1 when it is unknown (a pipe or
    // terminal) or the input is inflated.
    std::int64_t KnownSize() const { return m_inflated ? -1 : m_knownSize; }
    bool Inflated() const { return m_inflated != nullptr; }
    // How much of the file itself the first bytesRead bytes that Read returned took: as many
    // for a plain input, the compressed bytes inflated so far for an inflated one.
    std::uint64_t FileBytesFor(std::uint64_t bytesRead) const;
    // "standard input" for "-", else the path.
    const std::string& DisplayName() const { return m_displayName; }
    // Whether the regular file was cut, grown or rewritten while it was read: it ended before
    // its size at opening, or its size or modification time at the end differ from those at
    // opening. Reads that find it fail (-1, errno ESTALE) from then on.
    bool ChangedWhileRead() const { return m_changed.load(std::memory_order_relaxed); }

  private:
    enum class LineEnds { kUndecided, kLineFeed, kCarriageReturn };
    // Decides the line ends from the first bytes of the text, for a plain regular file.
    void ProbeLineEnds();
    // The line ends of text read or taken, decided from its first bytes when still undecided.
    void ReadLineEnds(char* bytes, std::size_t size);
    // Reads the input as it is: the bytes looked at first, then the descriptor.
    long ReadRaw(char* buffer, std::size_t size);
    long ReadDescriptor(char* buffer, std::size_t size);
    // Reads the inflated text, checked where the inflater leaves the check to this thread.
    long ReadInflated(char* buffer, std::size_t size);
    // Passes n bytes just read (n <= 0 at the end or after an error) through the checksums:
    // the count that may be used, or -1 with errno set once a checksum does not match.
    long CheckInflated(const char* bytes, long n);
    // Starts inflating what ReadRaw reads.
    void Inflate();
    // Reads the first bytes of standard input, to be read again, and inflates when they
    // are the gzip magic bytes; -1 on a read error.
    int InflateWhenCompressed();
    // At the end of the file: whether it changed since it was opened (remembered).
    bool FileChanged() const;
    // -1 with errno ESTALE once the file is known to have changed.
    static long ChangedResult();

    int m_fd;
    bool m_owned;
    std::int64_t m_knownSize = -1;
    LineEnds m_lineEnds = LineEnds::kUndecided;
    std::timespec m_openedModified{};              // of a regular file, at opening
    std::atomic<std::uint64_t> m_rawBytesRead{0};  // from the descriptor, by Read
    mutable std::atomic<bool> m_changed{false};
    std::string m_displayName;
    std::string m_unread;
    std::size_t m_unreadTaken = 0;
    std::string m_rawStart;
    std::size_t m_rawStartTaken = 0;
    // The CRC-32 of inflated text, checked as Read passes it on, off the inflating thread.
    std::unique_ptr<MemberChecksums> m_checksums;
    std::unique_ptr<GzipStream> m_gzip;
    std::unique_ptr<ReadAhead> m_inflated;  // after m_gzip: stops before it goes
};

// How messages say that InputFile::ChangedWhileRead.
inline constexpr std::string_view kChangedWhileReadText =
    "the file changed while it was read (cut, grown or rewritten); its records are not all read";

// How many bytes at the start of a regular file decide its line ends.
inline constexpr std::size_t kLineEndProbeBytes = std::size_t{64} << 10;
// Whether text that starts with these bytes has carriage-return line ends: it holds a carriage
// return and no line feed.
MOLSTRUCT_API bool HasCarriageReturnLineEnds(std::string_view start);
// Every carriage return of the bytes becomes a line feed.
MOLSTRUCT_API void CarriageReturnsToLineFeeds(char* bytes, std::size_t size);

// Whether a file name ends in ".gz", in any letter case.
MOLSTRUCT_API bool HasGzipExtension(std::string_view path);

// The name of an input in messages: "standard input" for "-".
MOLSTRUCT_API std::string InputDisplayName(const std::string& path);

}  // namespace molstruct::io
