#pragma once

#include <cstdint>

namespace molstruct {

// The stereo mark of a bond as a molfile writes it: a wedge or hash from its first atom, a
// single bond of either direction, or a double bond of unknown geometry.
enum class StereoMark : std::uint8_t { kNone, kWedge, kHash, kEither, kEitherDouble };

// The mark of a V2000 bond stereo code on a bond of the given type: 1 wedge, 6 hash and 4
// either on a single bond, 3 on a double bond; none for any other pair.
constexpr StereoMark V2000StereoMark(int code, int type) {
    if (type == 1) {
        switch (code) {
            case 1:
                return StereoMark::kWedge;
            case 4:
                return StereoMark::kEither;
            case 6:
                return StereoMark::kHash;
            default:
                return StereoMark::kNone;
        }
    }
    return type == 2 && code == 3 ? StereoMark::kEitherDouble : StereoMark::kNone;
}

// The mark of a V3000 bond configuration (CFG=): 1 wedge and 3 hash on a single bond, 2 either
// on a single bond and unknown geometry on a double bond; none for any other pair.
constexpr StereoMark V3000StereoMark(int configuration, int type) {
    if (type == 1) {
        switch (configuration) {
            case 1:
                return StereoMark::kWedge;
            case 2:
                return StereoMark::kEither;
            case 3:
                return StereoMark::kHash;
            default:
                return StereoMark::kNone;
        }
    }
    return type == 2 && configuration == 2 ? StereoMark::kEitherDouble : StereoMark::kNone;
}

}  // namespace molstruct
