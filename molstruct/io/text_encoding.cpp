/*
 * Converts between bytes of uncertain encoding and wide text, and writes wide text back as UTF-8.
 * Decoding tries the cheapest and strictest reading first: plain ASCII, then well-formed UTF-8,
 * then the code page, which takes whatever the others refuse. Output for a terminal passes through
 * the same UTF-8 writer after control characters have been replaced.
 */
#include "molstruct/io/text_encoding.h"

#include <cstdint>
#include <optional>

#include "molstruct/platform/codepage.h"
#include "molstruct/platform/utf8.h"

namespace molstruct::io {
namespace {

// Widens bytes one to one into out; false (out then undefined) when a byte is not ASCII.
bool WidenAscii(std::string_view bytes, std::wstring& out) {
    out.resize(bytes.size());
    // The bits of all bytes are gathered and tested once after the loop, so a non-ASCII byte is
    // still widened before the result is rejected.
    unsigned char seen = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        seen |= byte;
        out[i] = static_cast<wchar_t>(byte);
    }
    return (seen & 0x80U) == 0;
}

bool IsControl(wchar_t ch) {
    // Unsigned, so that a negative value of a signed wchar_t does not pass as below 0x20.
    const auto c = static_cast<std::uint32_t>(ch);
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool IsLineLayout(wchar_t ch) {
    return ch == L'\t' || ch == L'\n' || ch == L'\r';
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0U) == 0x80U;
}

// Decodes one UTF-8 sequence at bytes[pos]; advances pos. Empty for an ill-formed sequence
// (overlong forms, surrogates and values above U+10FFFF included).
std::optional<char32_t> DecodeSequence(std::string_view bytes, std::size_t& pos) {
    // Needs pos < bytes.size(); pos moves only when a sequence is accepted.
    const auto lead = static_cast<unsigned char>(bytes[pos]);
    int length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0U) == 0xC0U) {
        length = 2;
        value = lead & 0x1FU;
        minimum = 0x80;
    } else if ((lead & 0xF0U) == 0xE0U) {
        length = 3;
        value = lead & 0x0FU;
        minimum = 0x800;
    } else if ((lead & 0xF8U) == 0xF0U) {
        length = 4;
        value = lead & 0x07U;
        minimum = 0x10000;
    } else {
        // A continuation byte without a lead, or a byte from 0xF8 up.
        return std::nullopt;
    }
    // Checked before the loop, which would otherwise read past the end of a truncated sequence.
    if (bytes.size() - pos < static_cast<std::size_t>(length)) {
        return std::nullopt;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[pos + static_cast<std::size_t>(i)]);
        if (!IsContinuation(next)) {
            return std::nullopt;
        }
        value = (value << 6) | (next & 0x3FU);
    }
    // The bytes C3 A9 give (3 << 6) | 0x29 = 0xE9 and pass; C0 AF gives 0x2F, below the two-byte
    // minimum 0x80, and is refused.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return std::nullopt;
    }
    pos += static_cast<std::size_t>(length);
    return value;
}

std::optional<std::wstring> DecodeUtf8(std::string_view bytes) {
    std::wstring out;
    out.reserve(bytes.size());
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::optional<char32_t> value = DecodeSequence(bytes, pos);
        if (!value) {
            return std::nullopt;
        }
        out.push_back(static_cast<wchar_t>(*value));
    }
    return out;
}

}  // namespace

CString DecodeInputText(std::string_view bytes) {
    std::wstring ascii;
    if (WidenAscii(bytes, ascii)) {
        return CString(std::move(ascii));
    }
    // One ill-formed sequence sends the whole text to the code page, so encodings are never mixed:
    // a lone E9 at the end asks for three bytes, fails here and is read there.
    if (std::optional<std::wstring> text = DecodeUtf8(bytes)) {
        return CString(std::move(*text));
    }
    return CString(WidenFromCodePage(bytes));
}

void AppendUtf8(std::string& out, std::wstring_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        // A run of ASCII characters is copied in one go.
        std::size_t end = pos;
        while (end < text.size() && static_cast<std::uint32_t>(text[end]) < 0x80) {
            ++end;
        }
        const std::size_t start = out.size();
        out.resize(start + (end - pos));
        for (std::size_t i = pos; i < end; ++i) {
            out[start + (i - pos)] = static_cast<char>(text[i]);
        }
        if (end < text.size()) {
            // Qualified because the unqualified name would find only the functions of this
            // namespace, which take whole strings.
            molstruct::AppendUtf8(out,
                                  static_cast<char32_t>(static_cast<std::uint32_t>(text[end])));
            ++end;
        }
        pos = end;
    }
}

// Text between control characters is appended in runs, each control character being replaced on
// its own, so a CR LF pair becomes two blanks.
void AppendVisibleUtf8(std::string& out, std::wstring_view text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsControl(text[i])) {
            AppendUtf8(out, text.substr(start, i - start));
            out.append(IsLineLayout(text[i]) ? " " : "\xEF\xBF\xBD");
            start = i + 1;
        }
    }
    // The run after the last control character, or the whole text when there was none.
    AppendUtf8(out, text.substr(start));
}

void AppendVisibleText(std::string& out, std::string_view bytes) {
    // Decoding comes first so that a control character spelt in two bytes, such as C2 9B, is seen
    // as one. The decoded temporary outlives the call that views it.
    AppendVisibleUtf8(out, DecodeInputText(bytes).View());
}

std::string ToUtf8(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    AppendUtf8(out, text);
    return out;
}

}  // namespace molstruct::io
