#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "molstruct/containers/bounds_message.h"

namespace molstruct {

// Append-only doubly linked list with a lazily rebuilt index behind GetAt.
//
// Nodes live in blocks that the list owns. RemoveAll destroys every node (and so its item) but
// keeps the blocks, so that a list filled again to the same length constructs its nodes in the
// same storage without allocating; the blocks are released with the list.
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
        l_list* node = ::new (NextSlot()) l_list();
        TakeSlot();
        node->m_item = T();
        Append(node);
        return m_count - 1;
    }

    void Add(const T& item) {
        l_list* node = ::new (NextSlot()) l_list(item);
        TakeSlot();
        Append(node);
    }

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
            node->~l_list();
            node = next;
        }
        m_block = 0;
        m_slot = 0;
        m_count = 0;
        m_head = nullptr;
        m_tail = nullptr;
    }

  private:
    // Raw storage for one node.
    struct alignas(l_list) Slot {
        std::byte bytes[sizeof(l_list)];
    };
    struct Block {
        std::unique_ptr<Slot[]> storage;
        std::size_t size = 0;
    };
    static constexpr std::size_t kFirstBlockSize = 16;

    // The storage of the next node: the next free slot of the current block, or the first of
    // the next block, which is made when the list has never been this long.
    void* NextSlot() {
        if (m_block < m_blocks.size() && m_slot == m_blocks[m_block].size) {
            ++m_block;
            m_slot = 0;
        }
        if (m_block == m_blocks.size()) {
            const std::size_t size = m_blocks.empty() ? kFirstBlockSize : 2 * m_blocks.back().size;
            m_blocks.push_back(Block{std::make_unique_for_overwrite<Slot[]>(size), size});
        }
        return &m_blocks[m_block].storage[m_slot];
    }
    // Marks the slot from NextSlot as used, once a node has been constructed in it.
    void TakeSlot() { ++m_slot; }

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
    // Node storage: the blocks in the order they are filled, the block being filled and its
    // next free slot.
    std::vector<Block> m_blocks;
    std::size_t m_block = 0;
    std::size_t m_slot = 0;
};

}  // namespace molstruct
