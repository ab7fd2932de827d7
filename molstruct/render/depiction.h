#pragma once
// The modern depiction style: coloured heteroatoms, wedge and hash bonds, ring-inner double
// bonds, readable charges and hydrogens, atom numbers beside their atoms and translucent halos
// for groups and selections. It draws through any device context (SVG, PNG, PDF, the screen)
// beside the classic drawing of CMolecule (Draw, DrawWithNumbers, DrawSelectionsAndGroups),
// which it leaves as it is. docs/depiction.md describes the style.
#include <memory>
#include <vector>

#include "molstruct/model/molecule.h"
#include "molstruct/platform/color.h"
#include "molstruct/platform/cstring.h"
#include "molstruct/platform/dc.h"
#include "molstruct/platform/export.h"

namespace molstruct {

// How aromatic bonds (type 4 in the molfile, or perceived) are drawn.
// The perceived styles leave a ring system with an exocyclic double bond as written.
enum class AromaticBondStyle {
    kDashedInnerLine,  // a solid line and a dashed one toward the ring's centre
    kRingCircle,       // single lines and a circle inside each aromatic ring
    kAsWritten,        // the molfile's bond orders; only type 4 bonds get the dashed line
};

// Which numbers are written beside the atoms.
enum class AtomNumberLabels {
    kNone,
    kPositions,    // 1-based positions in the atom list
    kUserNumbers,  // Atom::GetUserNumber
};

// A set of atoms drawn on a translucent halo of one colour, with an optional name beside it.
struct MOLSTRUCT_API DepictionHighlight {
    std::vector<int> atoms;  // 0-based atom indices; others are ignored
    COLORREF color = RGB(255, 170, 0);
    CString name;  // written beside the halo where it covers no atom, when not empty
};

struct MOLSTRUCT_API DepictionOptions {
    COLORREF background = RGB(255, 255, 255);
    bool fillBackground = true;  // fill the rectangle with the background first
    // Fixed size: the median bond length in pixels, the molecule centred in the rectangle.
    // 0 fits the molecule to the rectangle.
    double bondLength = 0;
    // Smallest em height of any label, charges and hydrogen counts included, in pixels; 0
    // takes 3.3 % of the rectangle's shorter side (9.1 px for a 400 x 300 picture less a
    // 12-pixel margin), never below 7 px.
    double minFontSize = 0;
    bool colorAtoms = true;  // heteroatoms in their element colours
    AromaticBondStyle aromatic = AromaticBondStyle::kAsWritten;
    AtomNumberLabels numbers = AtomNumberLabels::kNone;
    std::vector<DepictionHighlight> highlights;
    // 0-based indices of atoms left out of the picture with their bonds; a hidden hydrogen is
    // counted in the label of the atom it is bonded to, as an implicit one is.
    std::vector<int> hiddenAtoms;
};

// What a drawing came to, in pixels of the device.
struct MOLSTRUCT_API DepictionMetrics {
    double bondLength = 0;  // the median bond, drawn
    double fontSize = 0;    // em height of the atom labels
    double lineWidth = 0;
};

// Draws molecules in the modern style. It keeps its working storage (rings, aromaticity) from
// one molecule to the next: keep one per thread when drawing many.
class MOLSTRUCT_API Depicter {
  public:
    Depicter();
    ~Depicter();
    Depicter(const Depicter&) = delete;
    Depicter& operator=(const Depicter&) = delete;

    // Draws the molecule into rect, given in the logical units of dc's current mapping mode
    // (as a host's client rectangle in MM_TEXT, or a y-up rectangle in a metric mode). The
    // context's mapping mode, selected objects, colours and modes are as before afterwards.
    DepictionMetrics Draw(CDC& dc, CMolecule& molecule, const CRect& rect,
                          const DepictionOptions& options);

    // What Draw would come to, without drawing.
    DepictionMetrics Measure(const CDC& dc, CMolecule& molecule, const CRect& rect,
                             const DepictionOptions& options);

  private:
    struct Workspace;
    std::unique_ptr<Workspace> m_workspace;
};

// Draws one molecule with a Depicter made for the call.
MOLSTRUCT_API DepictionMetrics DrawDepiction(CDC& dc, CMolecule& molecule, const CRect& rect,
                                             const DepictionOptions& options);

// The functional groups the library detects (DetectFunctionalGroups), one highlight each, in
// colours of a palette that stays readable, named by the group's common name or type.
MOLSTRUCT_API std::vector<DepictionHighlight> DetectedGroupHighlights(CMolecule& molecule);

// The selected atoms as one highlight without a name; no atoms when none is selected.
MOLSTRUCT_API DepictionHighlight SelectionHighlight(CMolecule& molecule,
                                                    COLORREF color = RGB(255, 170, 0));

}  // namespace molstruct
