#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "molstruct/containers/array.h"
#include "molstruct/containers/hash.h"
#include "molstruct/containers/list.h"
#include "molstruct/model/atom.h"
#include "molstruct/model/atom_group.h"
#include "molstruct/model/bond.h"
#include "molstruct/model/mol_file.h"
#include "molstruct/platform/cstring.h"
#include "molstruct/platform/export.h"
#include "molstruct/platform/geometry.h"
#include "molstruct/platform/logfont.h"
#include "molstruct/platform/region.h"
#include "molstruct/platform/string_array.h"

namespace molstruct {

class CDC;
class MolfileLines;

// One molecule: its atoms and bonds read from a molfile, the functional groups of each method,
// the atom selection and the layout of the last drawing. A host derives its own class and
// overrides getFunctionalGroups to supply the group names of a method.
//
// Each operation is defined in the folder of its subsystem: model/ (lifecycle, accessors,
// parsing), chemistry/ (formula, weight, hydrogens, rings, bond table), groups/ (methods and
// groups, selection, numbering), render/ (layout, drawing, overlays).
class MOLSTRUCT_API CMolecule {
  protected:
    // The host's hook: appends the candidate group names of a method; the flag is "show all".
    // The library's own version appends five placeholders (and "show all" when the flag is set).
    virtual void getFunctionalGroups(int method, Array<CString>& names, bool showAll);

  public:
    CMolecule();
    CMolecule(const CMolecule& other);
    virtual ~CMolecule();
    virtual void operator=(const CMolecule& other);

    // Accessors.
    int GetNumAtoms() const { return m_atoms.GetCount(); }
    int GetNumBonds() const { return m_bonds.GetCount(); }
    Atom& GetAtomAt(int index) { return m_atoms.GetAt(index); }
    Bond& GetBondAt(int index) { return m_bonds.GetAt(index); }
    CString GetMolfileString() { return m_molfileText; }
    // The same text, without a copy.
    const CString& MolfileText() const { return m_molfileText; }
    int GetMapMode() { return m_mapMode; }
    void SetMapMode(int mode) { m_mapMode = mode; }
    bool IsShowingAllGroups() { return m_showAllGroups; }
    void SetShowAllGroups(bool show) { m_showAllGroups = show; }
    int GetNumSelectedAtoms() { return m_numSelectedAtoms; }
    // Method ids are 32-bit: a wider value is taken modulo 2^32, as a 32-bit long would hold it.
    long GetCurrentMethod() { return m_currentMethod; }
    void SetCurrentMethod(long method) { m_currentMethod = static_cast<int>(method); }

    // Molfile parsing and writing.
    void ParseLines(const CString& text);
    // The same, taking over the text instead of copying it.
    void ParseLines(CString&& text);
    // The same, taking over the text and its lines as SplitMolfileText split it: the lines are
    // moved onto the molecule's copy of the text, where they stay until the next parse.
    void ParseLines(CString&& text, std::vector<std::wstring_view>& lines);
    bool IsFileValid(Array<CString>& lines);
    void ParseCompressedString(const CString& text);
    CString GetCompressedMolfileString();

    // Formula and weight.
    CString GetFormula();
    double GetMolWt();

    // Rings: key n is the n-th ring found, as atom indices in ring order.
    void GetRings(Hash<int, Array<int>>& rings);

    // The work GetRings may do, in units of real work (neighbours looked at, calls made, atoms
    // compared and written), the same on every machine. A search that spends it ends with the
    // rings found so far. Process-wide; a value below 0 counts as 0.
    static constexpr std::int64_t kDefaultRingSearchBudget = 40000000;
    static void SetRingSearchBudget(std::int64_t units);
    static std::int64_t GetRingSearchBudget();
    // How the last GetRings call of this thread ended: complete when its rings are all the
    // rings of the full search; otherwise the budget was spent first.
    struct RingSearchStatus {
        bool complete = true;
        std::int64_t work = 0;    // units spent
        std::int64_t budget = 0;  // the budget it ran under
    };
    static RingSearchStatus GetLastRingSearchStatus();
    static bool AreLastRingsComplete() { return GetLastRingSearchStatus().complete; }

    // Bond table and the sorting of element entries.
    bool GetBondInfo(Array<long>& atom1Numbers, Array<long>& atom2Numbers,
                     Array<CString>& atom1Symbols, Array<CString>& atom2Symbols,
                     Array<wchar_t>& bondTypes);
    static void SortStringArray(CStringArray& list);
    static void SortStringArray216(CStringArray& list);

    // Methods and functional groups.
    void AddNewMethod(int id, CString name);
    int GetNumMethods();
    int GetMethodIdAt(int position);
    CString GetMethodNameAt(int position);
    void SetFunctionalGroup(const CString& name);
    void SetAtomsForFuncGroup(int method, const CString& name, const Array<int>& atoms);
    void GetAtomsForFuncGroup(int method, int position, Array<int>& atoms);
    void GetFuncGroupsForMethod(int method, Array<CString>& names);
    void GetFunctionalGroups(Array<CString>& names);
    void DeleteSelectedGroup();
    void SelectGroupByPoint(CPoint point);
    bool AreSelectedAtomsAvailable();
    // The colour a group of the method is drawn in, by position; 0 for a position outside the
    // method's groups, where setting one does nothing.
    COLORREF GetFuncGroupColor(int method, int position);
    void SetFuncGroupColor(int method, int position, COLORREF color);

    // Atom selection.
    void SetAtomSelection(int index, bool selected);
    void SetAtomSelection(const Array<int>& indices, bool selected);
    void SetSelectedRegion(const CRect& rect);
    void SetSelectedRegion(const CRgn& region);
    void ClearAllAtomSelections();
    void GetSelectedPoints(Array<CPoint>& points);
    void GetSelectionRect(CRect& rect);

    // Atom numbering.
    void SetAtomNumber(CPoint point, int number);
    void MolToUser(int& number);
    void UserToMol(int& number);

    // Drawing into a rectangle of a device context (logical units of the map mode, top >= bottom).
    void Draw(CDC* dc, const CRect& rect, unsigned long bkColor);
    void DrawWithNumbers(CDC* dc, const CRect& rect, unsigned long bkColor);
    void DrawSelectionsAndGroups(CDC* dc, const CRect& rect, unsigned long bkColor);

  private:
    friend class MoleculeInspector;  // tests

    // Lifecycle.
    void init();
    void destroy();
    void copy(const CMolecule& other);

    // Label font sizes in logical units, from m_scaledMinSpacing.
    double GetBigFontHeight();
    double GetBigFontWidth();
    double GetSmallFontHeight();
    double GetSmallFontWidth();
    void InitFont(LOGFONTW& font);

    // Parsing.
    void ParseLines(Array<CString>& lines);
    int ParseNumAtoms(const CString& line);
    int ParseNumBonds(const CString& line);
    // ParseLines of m_molfileText, the text just stored.
    void parseMolfileText();
    // The parse of both overloads, on the lines as views of the text; false for a text that is
    // not a molfile.
    bool parseLineViews(const std::wstring_view* lines, int count);
    // The parse of the lines; false, and no molfile text kept, for lines that are no molfile.
    bool readMolfileLines(MolfileLines lines);
    static bool isFileValid(const std::wstring_view* lines, int count);

    // Chemistry.
    void calcHydrogens();
    bool selectedAtomsAreConnected();
    void traverseAtoms(int atom, Hash<int, Array<int>>& adjacency, bool* visited);
    // The rings found during one GetRings call, with the storage the search works in; one
    // collector per thread, made on the thread's first call.
    static thread_local std::unique_ptr<class RingCollector> s_foundRings;

    // Groups and selection.
    void _print_debug();
    void getRectForAtoms(CRect& rect, const Array<int>& atoms);

    // Layout.
    void CalcBounds();
    void setBoundingRatio(const CRect& rect);
    CPoint getAtomCoords(int index);

    // Drawing.
    void draw(CDC* dc, const CRect& rect, unsigned long bkColor, bool withNumbers,
              bool withSelections, bool withGroups);
    void drawBonds(CDC* dc, bool withNumbers);
    void drawBond(CDC* dc, int bondIndex);
    void drawBond(CDC* dc, int x1, int y1, int x2, int y2, int order, int bondIndex);
    CString getAtomLabelAt(int index);
    void drawCurrentGroups(CDC* dc);
    void drawSelectedAtoms(CDC* dc);

    int m_numSelectedAtoms = 0;
    bool m_showAllGroups = false;
    List<Atom> m_atoms;
    List<Bond> m_bonds;
    double m_minSpacing = 0.0;
    double m_scaledMinSpacing = 0.0;
    double m_maxSpacing = 0.0;
    double m_scaledMaxSpacing = 0.0;
    double m_minX = 0.0;
    double m_minY = 0.0;
    double m_maxX = 0.0;
    double m_maxY = 0.0;
    double m_extentX = 0.0;
    double m_extentY = 0.0;
    double m_scale = 0.0;
    double m_offsetX = 0.0;
    double m_offsetY = 0.0;
    CRect m_drawRect;
    int m_currentMethod = -1;
    Hash<int, CString> m_methodNames;
    Hash<int, Hash<int, CAtomGroup>> m_methodGroups;
    CString m_molfileText;
    int m_mapMode = 3;
    CMolFile m_file;
    LOGFONTW m_logFont;
};

}  // namespace molstruct
