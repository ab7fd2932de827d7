#pragma once

#include <memory>
#include <vector>

#include "molstruct/containers/bounds_message.h"

namespace molstruct {

// Append-only doubly linked list with a lazily rebuilt index behind GetAt.
template <typename T>
class List {
public:
    class l_list {
    public:
        l_list() = default;
        explicit l_list(const T& item) : m_item(item) {}
        virtual ~l_list() = default;
        virtual void reset() {
            m_next = nullptr;
            m_prev = nullptr;
        }

        T m_item;
        l_list* m_next = nullptr;
        l_list* m_prev = nullptr;
    };

    List() = default;
    List(const List& other) { AppendAll(other); }
    ~List() { RemoveAll(); }

    List& operator=(const List& other) {
        if (this != &other) {
            RemoveAll();
            AppendAll(other);
        }
        return *this;
    }

    int GetCount() const { return m_count; }

    int AddNew() {
        auto* node = new l_list();
        node->m_item = T();
        Append(node);
        return m_count - 1;
    }

    void Add(const T& item) { Append(new l_list(item)); }

    // The item at index. Outside 0 to GetCount() - 1 the user is told, and a default item that
    // belongs to no node is returned.
    T& GetAt(int index) {
        if (!m_indexValid) {
            RebuildIndex();
        }
        if (index < 0 || index >= m_count) {
            ReportOutOfBounds();
            return OutOfRange();
        }
        return m_index[static_cast<std::size_t>(index)]->m_item;
    }
    const T& GetAt(int index) const { return const_cast<List&>(*this).GetAt(index); }

    void RemoveAll() {
        m_index.clear();
        m_indexValid = false;
        l_list* node = m_head;
        while (node != nullptr) {
            l_list* next = node->m_next;
            delete node;
            node = next;
        }
        m_count = 0;
        m_head = nullptr;
        m_tail = nullptr;
    }

private:
    void Append(l_list* node) {
        ++m_count;
        if (m_tail != nullptr) {
            node->m_prev = m_tail;
            m_tail->m_next = node;
        } else {
            m_head = node;
        }
        m_tail = node;
        m_indexValid = false;
    }

    void AppendAll(const List& other) {
        for (const l_list* node = other.m_head; node != nullptr; node = node->m_next) {
            Add(node->m_item);
        }
    }

    void RebuildIndex() {
        m_index.clear();
        if (m_count == 0) {
            return;
        }
        m_index.reserve(static_cast<std::size_t>(m_count));
        for (l_list* node = m_head; node != nullptr; node = node->m_next) {
            m_index.push_back(node);
        }
        m_indexValid = true;
    }

    T& OutOfRange() {
        m_outOfRange = std::make_unique<T>();
        return *m_outOfRange;
    }

    int m_count = 0;
    bool m_indexValid = false;
    l_list* m_head = nullptr;
    l_list* m_tail = nullptr;
    std::vector<l_list*> m_index;
    std::unique_ptr<T> m_outOfRange;
};

}  // namespace molstruct
