#pragma once
// A molecule's methods, functional groups and user numbers as SD data items, so that they travel
// with the structure in an SD file: MOLSTRUCT_GROUPS and MOLSTRUCT_NUMBERS, a text format of
// their own (docs/groups-format.md).

#include "molstruct/platform/export.h"

#include <string>
#include <vector>

#include "molstruct/io/data_items.h"
#include "molstruct/model/molecule.h"
#include "molstruct/platform/color.h"
#include "molstruct/platform/cstring.h"

namespace molstruct {

inline constexpr const wchar_t* kGroupsItemName = L"MOLSTRUCT_GROUPS";
inline constexpr const wchar_t* kNumbersItemName = L"MOLSTRUCT_NUMBERS";
// The format version this library writes and reads.
inline constexpr int kGroupItemsVersion = 1;

// One group as the items hold it.
struct MOLSTRUCT_API StoredGroup {
    int methodId = 0;
    CString methodName;
    int number = 0;  // 1-based position within its method
    CString name;
    COLORREF color = 0;
    std::vector<int> atoms;  // 0-based atom indices
};

// One method as the items hold it, in the order of its first line.
struct MOLSTRUCT_API StoredMethod {
    int id = 0;
    CString name;
};

// What a record's items give for a molecule: every group and number that fits it, and a
// problem (UTF-8, naming the item and line) for each item or line that was not taken.
struct MOLSTRUCT_API StoredGroups {
    std::vector<StoredMethod> methods;
    std::vector<StoredGroup> groups;  // by method, then number
    bool hasNumbers = false;
    std::vector<int> numbers;  // user numbers of atoms 1..n; 0 for none
    std::vector<std::string> problems;

    bool HasItems() const { return !methods.empty() || hasNumbers; }
};

// A fingerprint of the structure: its atom symbols and its bonds (atoms and types), as eight
// hexadecimal digits. A change of either makes another fingerprint (but for a rare collision).
MOLSTRUCT_API std::string StructureFingerprint(CMolecule& molecule);

// Sets the MOLSTRUCT_GROUPS and MOLSTRUCT_NUMBERS items of items to the molecule's methods,
// groups and user numbers: the first item of each name takes the new value in its place, later
// ones of the name are removed, a missing one is appended; every other item stays in its place.
// A molecule without methods gets no MOLSTRUCT_GROUPS item.
MOLSTRUCT_API void WriteGroupItems(CMolecule& molecule, std::vector<io::DataItem>& items);

// The value of each item alone.
MOLSTRUCT_API CString GroupsItemValue(CMolecule& molecule);
MOLSTRUCT_API CString NumbersItemValue(CMolecule& molecule);

// Reads the items of a record against its molecule. Never throws for bad text.
MOLSTRUCT_API StoredGroups ParseGroupItems(const std::vector<io::DataItem>& items,
                                           CMolecule& molecule);

// Adds the stored methods, groups (with their colours) and numbers to the molecule. The groups
// follow any the molecule's methods already have.
MOLSTRUCT_API void ApplyStoredGroups(const StoredGroups& stored, CMolecule& molecule);

// ParseGroupItems then ApplyStoredGroups; gives the problems.
MOLSTRUCT_API std::vector<std::string> ReadGroupItems(const std::vector<io::DataItem>& items,
                                                      CMolecule& molecule);

// "#rrggbb" of a colour.
MOLSTRUCT_API std::string ColorHex(COLORREF color);

}  // namespace molstruct
