#pragma once

#include <cstdint>

namespace molstruct {

// The stereo mark of a bond as a molfile writes it: a wedge or hash from its first atom, a
// single bond of either direction, or a double bond of unknown geometry.
enum class StereoMark : std::uint8_t { kNone, kWedge, kHash, kEither, kEitherDouble };

// The values a molfile format writes for each mark: the first three on single bonds, the last
// on double bonds.
struct StereoCodes {
    int wedge;
    int hash;
    int either;
    int eitherDouble;
};

// The V2000 bond stereo field and the V3000 bond option CFG=.
inline constexpr StereoCodes kV2000StereoCodes{1, 6, 4, 3};
inline constexpr StereoCodes kV3000StereoCodes{1, 3, 2, 2};

// The mark that code writes on a bond of the given type (1 single, 2 double); none for a code
// that means nothing on that type.
constexpr StereoMark StereoMarkOf(int code, int type, const StereoCodes& codes) {
    // Most bonds have none: 0 is no code of either format.
    if (code == 0) {
        return StereoMark::kNone;
    }
    if (type == 2) {
        return code == codes.eitherDouble ? StereoMark::kEitherDouble : StereoMark::kNone;
    }
    if (type != 1) {
        return StereoMark::kNone;
    }
    if (code == codes.wedge) {
        return StereoMark::kWedge;
    }
    if (code == codes.hash) {
        return StereoMark::kHash;
    }
    return code == codes.either ? StereoMark::kEither : StereoMark::kNone;
}

}  // namespace molstruct
