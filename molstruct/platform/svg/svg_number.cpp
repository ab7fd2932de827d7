#include "molstruct/platform/svg/svg_number.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace molstruct {
namespace {

// Text of small numbers, left-aligned in four bytes, and its length.
struct Piece {
    std::array<char, 4> text;
    std::uint8_t length;
};

// 0 to 999 as integer parts.
constexpr std::array<Piece, 1000> MakeUnits() {
    std::array<Piece, 1000> units{};
    for (int n = 0; n < 1000; ++n) {
        Piece& piece = units[static_cast<std::size_t>(n)];
        const int length = n >= 100 ? 3 : (n >= 10 ? 2 : 1);
        int rest = n;
        for (int k = length - 1; k >= 0; --k) {
            piece.text[static_cast<std::size_t>(k)] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        }
        piece.length = static_cast<std::uint8_t>(length);
    }
    return units;
}

// 0 to 99 hundredths as a trimmed fraction: "", ".5", ".05", ".25".
constexpr std::array<Piece, 100> MakeCents() {
    std::array<Piece, 100> cents{};
    for (int n = 0; n < 100; ++n) {
        Piece& piece = cents[static_cast<std::size_t>(n)];
        piece.text = {'.', static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10), 0};
        piece.length = static_cast<std::uint8_t>(n == 0 ? 0 : (n % 10 == 0 ? 2 : 3));
    }
    return cents;
}

constexpr std::array<Piece, 1000> kUnits = MakeUnits();
constexpr std::array<Piece, 100> kCents = MakeCents();

char* WritePiece(char* to, const Piece& piece) {
    std::memcpy(to, piece.text.data(), piece.text.size());
    return to + piece.length;
}

}  // namespace

char* WriteTwoDecimals(char* to, double value) {
    const double magnitude = std::fabs(value);
    const double scaled = magnitude * 100.0;
    auto hundredths = static_cast<std::int64_t>(scaled);
    // Below 2^52 the fraction is exact and a multiple of scaled's unit in the last place, which
    // the rounding error of the product stays under by half: only an exact half needs the
    // error's sign, magnitude * 100 being exactly scaled + residual.
    const double fraction = scaled - static_cast<double>(hundredths);
    hundredths += fraction > 0.5 ? 1 : 0;
    if (fraction == 0.5) {
        const double residual = std::fma(magnitude, 100.0, -scaled);
        if (residual > 0 || (residual == 0 && hundredths % 2 == 1)) {
            ++hundredths;
        }
    }
    if (hundredths == 0) {
        *to = '0';
        return to + 1;
    }
    *to = '-';
    to += std::signbit(value) ? 1 : 0;
    const auto units = static_cast<std::uint64_t>(hundredths / 100);
    if (units < kUnits.size()) {
        to = WritePiece(to, kUnits[units]);
    } else {
        char digits[16];
        char* const end = digits + sizeof digits;
        char* begin = end;
        for (std::uint64_t rest = units; rest != 0; rest /= 10) {
            *--begin = static_cast<char>('0' + rest % 10);
        }
        const auto length = static_cast<std::size_t>(end - begin);
        std::memcpy(to, begin, length);
        to += length;
    }
    return WritePiece(to, kCents[static_cast<std::size_t>(hundredths % 100)]);
}

void AppendTwoDecimals(std::string& out, double value) {
    char text[kTwoDecimalsRoom];
    out.append(text, static_cast<std::size_t>(WriteTwoDecimals(text, value) - text));
}

void AppendHexColor(std::string& out, COLORREF color) {
    constexpr char kHex[] = "0123456789abcdef";
    const unsigned channels[3] = {GetRValue(color), GetGValue(color), GetBValue(color)};
    char text[7] = {'#'};
    for (std::size_t c = 0; c < 3; ++c) {
        text[1 + 2 * c] = kHex[(channels[c] >> 4) & 0xF];
        text[2 + 2 * c] = kHex[channels[c] & 0xF];
    }
    out.append(text, sizeof text);
}

}  // namespace molstruct
