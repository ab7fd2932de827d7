/*
 * Keeps document states in a list for undo and redo, with m_current as the index of the one shown.
 * Record adds after it, and Undo and Redo only move the index. While the list is not empty,
 * m_current must be a valid index.
 */
#include "edit_history.h"

namespace molstruct::studio {

void EditHistory::Reset(DocumentState state) {
    m_states.clear();
    m_states.push_back(std::move(state));
    m_current = 0;
}

bool EditHistory::Record(DocumentState state) {
    if (m_states.empty()) {
        Reset(std::move(state));
        return true;
    }
    if (SameContent(m_states[m_current], state)) {
        return false;
    }
    // A new state after an undo discards the states that could have been redone.
    m_states.erase(m_states.begin() + static_cast<std::ptrdiff_t>(m_current) + 1, m_states.end());
    m_states.push_back(std::move(state));
    // A limit of 0 means no limit. With a limit of 3, a fourth state pushes out the oldest and
    // m_current stays 2.
    if (m_states.size() > m_limit && m_limit > 0) {
        m_states.erase(m_states.begin());
    }
    m_current = m_states.size() - 1;
    return true;
}

void EditHistory::Clear() {
    m_states.clear();
    m_current = 0;
}

const DocumentState* EditHistory::Undo() {
    if (!CanUndo()) {
        return nullptr;
    }
    --m_current;
    return &m_states[m_current];
}

const DocumentState* EditHistory::Redo() {
    if (!CanRedo()) {
        return nullptr;
    }
    ++m_current;
    return &m_states[m_current];
}

const DocumentState* EditHistory::Current() const {
    return m_states.empty() ? nullptr : &m_states[m_current];
}

void EditHistory::MarkCurrentSaved(const QString& projectPath) {
    if (!m_states.empty()) {
        // Only the current state is marked; the others keep their modified flag.
        DocumentState& current = m_states[m_current];
        current.modified = false;
        current.projectPath = projectPath;
        current.sourcePath = projectPath;
    }
}

void EditHistory::ReplaceCurrent(DocumentState state) {
    if (m_states.empty()) {
        Reset(std::move(state));
    } else {
        m_states[m_current] = std::move(state);
    }
}

}  // namespace molstruct::studio
