#pragma once

#include <atomic>
#include <cstddef>
#include <shared_mutex>

#include "molstruct/platform/cstring.h"
#include "molstruct/platform/dynamic_library.h"
#include "molstruct/platform/export.h"

namespace molstruct {

// bzip2's buffer-to-buffer entry points, as the shared library exports them.
using Bz2CompressFunction = int (*)(char* dest, unsigned int* destLen, char* source,
                                    unsigned int sourceLen, int blockSize100k, int verbosity,
                                    int workFactor);
using Bz2DecompressFunction = int (*)(char* dest, unsigned int* destLen, char* source,
                                      unsigned int sourceLen, int small, int verbosity);

// A text that is either plain or compressed: bzip2 of its bytes, armoured into printable
// characters. A text is compressed exactly when it starts with the 13-character marker.
class MOLSTRUCT_API CompressedString {
  public:
    CompressedString();
    CompressedString(const CompressedString& other);
    CompressedString(CompressedString&& other) noexcept;
    explicit CompressedString(const CString& text);
    CompressedString(const CString& text, bool compressed);
    ~CompressedString();
    CompressedString& operator=(const CompressedString& other);
    CompressedString& operator=(CompressedString&& other) noexcept;

    bool Compress();
    bool Decompress();
    bool IsCompressed();
    bool CopyFragment(CString& out, int start, int count);
    void SetCompressed(bool compressed);

    // 0 when libbz2 is available, -1 when it cannot be loaded.
    static int LoadBz2Library();
    // 1 when a loaded library was freed, else 0.
    static int UnloadBz2Library();
    // Armour of count / 3 complete groups of 3 bytes into 4 characters each.
    static void EncodeSixBit(const unsigned char* bytes, int count, wchar_t* characters);
    // Decoding of count / 4 complete groups of 4 characters into 3 bytes each.
    static void DecodeSixBit(const wchar_t* characters, int count, unsigned char* bytes);

  private:
    friend class CMolecule;

    void BZCompress();
    void BZDecompress();
    void SetBuffer(const CString& text);
    void SetBuffer(unsigned char* bytes, int count);

    // Decompressed output stops here, far above any molfile: a longer result fails as bzip2's
    // too-small buffer, before its text is widened and parsed.
    static constexpr std::size_t kMaxDecompressedBytes = std::size_t{16} << 20;

    CString m_text;

    // The bzip2 loader, shared by all objects: loading and unloading take s_bz2Mutex
    // exclusively, calls into the library share it.
    static std::atomic<bool> s_bz2Loaded;
    static DynamicLibrary s_bz2Library;
    static Bz2CompressFunction s_bzBuffToBuffCompress;
    static Bz2DecompressFunction s_bzBuffToBuffDecompress;
    static std::shared_mutex s_bz2Mutex;
};

}  // namespace molstruct
