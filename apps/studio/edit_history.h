#pragma once

#include <cstddef>
#include <vector>

#include "document_state.h"

namespace molstruct::studio {

// The states a document went through, for Undo and Redo. Each change records the state after
// it; undoing steps back to the state before, redoing forward again. Recording after an undo
// drops the states that could have been redone. The oldest states go once there are more than
// the limit.
class EditHistory {
  public:
    explicit EditHistory(std::size_t limit = 200) : m_limit(limit) {}

    // Starts again with one state, from which nothing can be undone.
    void Reset(DocumentState state);
    // The state after a change; nothing is recorded when it equals the current one.
    // False when nothing was recorded.
    bool Record(DocumentState state);
    void Clear();

    bool CanUndo() const { return m_current > 0; }
    bool CanRedo() const { return m_current + 1 < m_states.size(); }
    // The state to show after stepping back or forward; null when there is none.
    const DocumentState* Undo();
    const DocumentState* Redo();
    const DocumentState* Current() const;
    // The current state was saved as that project: coming back to it shows no unsaved changes.
    void MarkCurrentSaved(const QString& projectPath);
    // The current state as it is after saving it to a file of records: the states before and
    // after it stay, to be undone and redone.
    void ReplaceCurrent(DocumentState state);

  private:
    std::size_t m_limit;
    std::vector<DocumentState> m_states;
    std::size_t m_current = 0;
};

}  // namespace molstruct::studio
