#pragma once
// The functional-group detection behind FindFunctionalGroups (groups/functional_group_finder.h)
// with storage that is kept from molecule to molecule: the group graph, the marks, the type
// writer and the texts it wrote, and the groups themselves, whose atom lists and texts are
// refilled in place. The work is paid from a PerceptionBudget; when it runs out, the groups
// described so far are the answer. One object per thread.
#include <vector>

#include "molstruct/chemistry/perception_budget.h"
#include "molstruct/groups/functional_group_finder.h"
#include "molstruct/groups/group_graph.h"
#include "molstruct/groups/group_type_text.h"
#include "molstruct/groups/type_text_memo.h"
#include "molstruct/model/molecule.h"

namespace molstruct {

class FunctionalGroupDetector {
  public:
    FunctionalGroupDetector() = default;
    FunctionalGroupDetector(const FunctionalGroupDetector&) = delete;
    FunctionalGroupDetector& operator=(const FunctionalGroupDetector&) = delete;

    // The groups of molecule with the given aromaticity, into groups (replacing what it held).
    void Detect(CMolecule& molecule, const std::vector<bool>& aromaticAtoms,
                const std::vector<bool>& aromaticBonds, std::vector<FunctionalGroup>& groups,
                PerceptionBudget& budget);

  private:
    void Mark();
    void MergeGroups(std::vector<FunctionalGroup>& groups);
    FunctionalGroup& NextGroup(std::vector<FunctionalGroup>& groups, std::size_t& used);
    void AddEnvironment(FunctionalGroup& group, int stamp);
    void WriteTexts(FunctionalGroup& group);

    GroupGraph m_graph;
    GroupTypeWriter m_writer{m_graph};
    std::vector<char> m_marked;
    std::vector<char> m_assigned;
    std::vector<int> m_pending;
    std::vector<int> m_seenBy;
    std::vector<FunctionalGroup> m_spare;  // groups of earlier molecules, kept for their storage
    TypeTextMemo m_memo;
};

}  // namespace molstruct
