#pragma once

#include <string>

#include "molstruct/platform/color.h"
#include "molstruct/platform/export.h"

namespace molstruct {

// The resolution of every picture: its size in pixels is its size at 96 dots per inch.
inline constexpr int kPictureDpi = 96;

// The modern depiction (molstruct/render/depiction.h) or the classic drawing of CMolecule.
enum class DrawStyle { kModern, kClassic };

// Where the modern style takes the atoms' places from.
enum class LayoutChoice {
    kAuto,  // a 2D layout for molecules with 3D coordinates or none, else the file's
    kFile,  // the file's coordinates, projected onto the plane
    k2D,    // always a 2D layout
};

// The frame of a picture and how the molecules are drawn in it.
struct PictureOptions {
    int width = 400;
    int height = 300;
    int margin = 12;
    bool numbers = false;
    COLORREF background = RGB(255, 255, 255);
    DrawStyle style = DrawStyle::kModern;
    // Modern style only.
    bool groups = false;           // the detected functional groups highlighted
    std::string highlight;         // a SMARTS pattern whose matches are highlighted, if any
    bool aromaticCircles = false;  // aromatic rings drawn with a circle
    double bondLength = 0;         // fixed bond length in pixels; 0 fits the picture
    LayoutChoice layout = LayoutChoice::kAuto;
    // Explicit hydrogens that carry no information left out, counted in their atom's label;
    // with numbers every atom is drawn.
    bool hideHydrogens = true;
    // A sheet of several records in a grid of columns x rows (0 when no grid was asked for).
    int columns = 0;
    int rows = 0;

    bool IsSheet() const { return columns > 0; }
};

// "#rrggbb", "#rgb" or one of a few colour names, in any letter case; false for anything else.
MOLSTRUCT_API bool ParseColor(const std::string& text, COLORREF& color);

// "auto", "file" or "2d"; false for anything else.
MOLSTRUCT_API bool ParseLayoutChoice(const std::string& text, LayoutChoice& layout);

// "keep" or "hide"; false for anything else.
MOLSTRUCT_API bool ParseHydrogenChoice(const std::string& text, bool& hide);

}  // namespace molstruct
