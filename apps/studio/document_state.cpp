/*
 * Decides whether two document states count as the same content, comparing cheap fields first and
 * then groups and methods one by one.
 */
#include "document_state.h"

#include <algorithm>

namespace molstruct::studio {
namespace {

// Order matters: the same groups in another sequence count as different. The size checks come
// first and keep the indices into b in range.
bool SameGroups(const std::vector<StoredMethodGroups>& a,
                const std::vector<StoredMethodGroups>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t m = 0; m < a.size(); ++m) {
        if (a[m].method != b[m].method || a[m].groups.size() != b[m].groups.size()) {
            return false;
        }
        for (size_t g = 0; g < a[m].groups.size(); ++g) {
            if (a[m].groups[g].name != b[m].groups[g].name ||
                a[m].groups[g].atoms != b[m].groups[g].atoms) {
                return false;
            }
        }
    }
    return true;
}

bool SameMethods(const MethodCatalog& a, const MethodCatalog& b) {
    const std::vector<MethodDefinition>& left = a.Methods();
    const std::vector<MethodDefinition>& right = b.Methods();
    // With both end iterators given, std::equal returns false for lists of different length.
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [](const MethodDefinition& x, const MethodDefinition& y) {
                          return x.id == y.id && x.name == y.name && x.candidates == y.candidates;
                      });
}

}  // namespace

bool SameContent(const DocumentState& a, const DocumentState& b) {
    // Paths of the project, the record source and the changed flags are left out. The edits are
    // compared as pointers, so two separate maps with equal entries count as different.
    return a.project.molfile == b.project.molfile && a.project.title == b.project.title &&
           a.project.userNumbers == b.project.userNumbers && a.selectedAtoms == b.selectedAtoms &&
           a.sourcePath == b.sourcePath && a.recordIndex == b.recordIndex && a.edits == b.edits &&
           SameGroups(a.project.groups, b.project.groups) &&
           SameMethods(a.project.methods, b.project.methods);
}

}  // namespace molstruct::studio
