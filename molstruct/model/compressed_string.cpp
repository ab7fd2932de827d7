#include "molstruct/model/compressed_string.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "molstruct/model/bz2_library.h"
#include "molstruct/platform/codepage.h"
#include "molstruct/platform/exceptions.h"
#include "molstruct/platform/message.h"

namespace molstruct {
namespace {

// Every compressed text starts with the armour of bzip2's "BZh1" stream header.
constexpr std::wstring_view kMarker = L"@UYX<C51FBICF";

// Room the compressor may use beyond the size of its input.
constexpr std::size_t kCompressSlack = 1024;

void ShowCodeMessage(const wchar_t* format, int code) {
    CString text;
    text.Format(format, code);
    AfxMessageBox(text, MB_OK, 0);
}

}  // namespace

std::atomic<bool> CompressedString::s_bz2Loaded{false};
DynamicLibrary CompressedString::s_bz2Library;
Bz2CompressFunction CompressedString::s_bzBuffToBuffCompress = nullptr;
Bz2DecompressFunction CompressedString::s_bzBuffToBuffDecompress = nullptr;
std::shared_mutex CompressedString::s_bz2Mutex;

CompressedString::CompressedString() {
    LoadBz2Library();
}

CompressedString::CompressedString(const CompressedString& other) : m_text(other.m_text) {}

CompressedString::CompressedString(CompressedString&& other) noexcept
    : m_text(std::move(other.m_text)) {}

CompressedString::CompressedString(const CString& text) : m_text(text) {}

CompressedString::CompressedString(const CString& text, bool compressed) : m_text(text) {}

CompressedString::~CompressedString() = default;

CompressedString& CompressedString::operator=(const CompressedString& other) {
    if (this != &other) {
        m_text = other.m_text;
    }
    return *this;
}

CompressedString& CompressedString::operator=(CompressedString&& other) noexcept {
    if (this != &other) {
        m_text = std::move(other.m_text);
    }
    return *this;
}

int CompressedString::LoadBz2Library() {
    if (s_bz2Loaded.load(std::memory_order_acquire)) {
        return 0;
    }
    bool loaded = false;
    {
        const std::unique_lock lock(s_bz2Mutex);
        loaded = s_bz2Loaded.load(std::memory_order_relaxed) ||
                 OpenBz2Library(s_bz2Library, s_bzBuffToBuffCompress, s_bzBuffToBuffDecompress);
        s_bz2Loaded.store(loaded, std::memory_order_release);
    }
    if (!loaded) {
        AfxMessageBox(CString(L"Can't load libbz2.dll"), MB_OK, 0);
        return -1;
    }
    return 0;
}

int CompressedString::UnloadBz2Library() {
    const std::unique_lock lock(s_bz2Mutex);
    if (!s_bz2Loaded.load(std::memory_order_relaxed)) {
        return 0;
    }
    s_bz2Library.Close();
    s_bzBuffToBuffCompress = nullptr;
    s_bzBuffToBuffDecompress = nullptr;
    s_bz2Loaded.store(false, std::memory_order_release);
    return 1;
}

void CompressedString::EncodeSixBit(const unsigned char* bytes, int count, wchar_t* characters) {
    for (int group = 0; group < count / 3; ++group) {
        const unsigned char* b = bytes + 3 * group;
        wchar_t* c = characters + 4 * group;
        c[0] = static_cast<wchar_t>(48 + (b[0] >> 2));
        c[1] = static_cast<wchar_t>(48 + (((b[0] & 3) << 4) | (b[1] >> 4)));
        c[2] = static_cast<wchar_t>(48 + (((b[1] & 15) << 2) | (b[2] >> 6)));
        c[3] = static_cast<wchar_t>(48 + (b[2] & 63));
    }
}

void CompressedString::DecodeSixBit(const wchar_t* characters, int count, unsigned char* bytes) {
    for (int group = 0; group < count / 4; ++group) {
        const wchar_t* c = characters + 4 * group;
        unsigned char x[4];
        for (int i = 0; i < 4; ++i) {
            // Low 8 bits of the character, less 48, in 8-bit arithmetic.
            x[i] = static_cast<unsigned char>(static_cast<unsigned char>(c[i] & 0xFF) - 48);
        }
        unsigned char* b = bytes + 3 * group;
        b[0] = static_cast<unsigned char>((x[0] << 2) + (x[1] >> 4));
        b[1] = static_cast<unsigned char>((x[1] << 4) + (x[2] >> 2));
        b[2] = static_cast<unsigned char>((x[2] << 6) + x[3]);
    }
}

bool CompressedString::IsCompressed() {
    return m_text.View().substr(0, kMarker.size()) == kMarker;
}

bool CompressedString::Compress() {
    if (IsCompressed()) {
        return true;
    }
    LoadBz2Library();
    BZCompress();
    return IsCompressed();
}

bool CompressedString::Decompress() {
    if (!IsCompressed()) {
        return true;
    }
    LoadBz2Library();
    BZDecompress();
    return !IsCompressed();
}

void CompressedString::BZCompress() {
    std::string source = NarrowToCodePage(m_text.View());
    const std::size_t capacity = source.size() + kCompressSlack;
    // Three more bytes for the padding to whole groups of three.
    const auto stream = std::make_unique<unsigned char[]>(capacity + 3);
    auto length = static_cast<unsigned int>(capacity);
    int result = 0;
    {
        const std::shared_lock lock(s_bz2Mutex);
        if (!s_bz2Loaded.load(std::memory_order_relaxed)) {
            return;
        }
        result =
            s_bzBuffToBuffCompress(reinterpret_cast<char*>(stream.get()), &length, source.data(),
                                   static_cast<unsigned int>(source.size()), 1, 0, 0);
    }
    if (result != 0) {
        ShowCodeMessage(L"Error compressing:  %d\n", result);
        return;
    }
    const std::size_t padded = (length / 3 + 1) * 3;
    std::wstring armoured(padded / 3 * 4, L'\0');
    EncodeSixBit(stream.get(), static_cast<int>(padded), armoured.data());
    m_text = CString(std::move(armoured));
}

void CompressedString::BZDecompress() {
    if (m_text.IsEmpty()) {
        return;
    }
    const int groups = m_text.GetLength() / 4;
    const auto source = std::make_unique<unsigned char[]>(static_cast<std::size_t>(groups) * 3);
    DecodeSixBit(m_text.GetString(), groups * 4, source.get());
    const auto sourceLength = static_cast<unsigned int>(groups * 3);

    std::size_t capacity =
        std::min<std::size_t>(std::size_t{10} * sourceLength, kMaxDecompressedBytes);
    std::unique_ptr<unsigned char[]> output;
    unsigned int length = 0;
    int result = kBz2OutbuffFull;
    {
        const std::shared_lock lock(s_bz2Mutex);
        if (!s_bz2Loaded.load(std::memory_order_relaxed)) {
            return;
        }
        for (;;) {
            // The smaller buffer goes before the larger one comes.
            output.reset();
            output = std::make_unique_for_overwrite<unsigned char[]>(capacity);
            length = static_cast<unsigned int>(capacity);
            result =
                s_bzBuffToBuffDecompress(reinterpret_cast<char*>(output.get()), &length,
                                         reinterpret_cast<char*>(source.get()), sourceLength, 0, 0);
            if (result != kBz2OutbuffFull || capacity >= kMaxDecompressedBytes) {
                break;
            }
            capacity = std::min(capacity * 2, kMaxDecompressedBytes);
        }
    }
    if (result != 0) {
        ShowCodeMessage(L"Error decompressing:  %d\n", result);
        return;
    }
    SetBuffer(output.get(), static_cast<int>(length));
}

bool CompressedString::CopyFragment(CString& out, int start, int count) {
    const int length = m_text.GetLength();
    if (start < 0 || start >= length) {
        return false;
    }
    if (count < 0) {
        throw CInvalidArgException("negative count");
    }
    if (static_cast<long long>(start) + count > length) {
        count = length - start;
    }
    out = m_text.Mid(start, count);
    return true;
}

void CompressedString::SetCompressed(bool compressed) {}

void CompressedString::SetBuffer(const CString& text) {
    m_text = text;
}

void CompressedString::SetBuffer(unsigned char* bytes, int count) {
    std::wstring text(static_cast<std::size_t>(count), L'\0');
    for (int i = 0; i < count; ++i) {
        text[static_cast<std::size_t>(i)] = static_cast<wchar_t>(bytes[i]);
    }
    m_text = CString(std::move(text));
}

}  // namespace molstruct
