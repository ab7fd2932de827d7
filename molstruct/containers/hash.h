#pragma once

#include <memory>
#include <vector>

#include "molstruct/containers/array.h"
#include "molstruct/containers/bounds_message.h"

namespace molstruct {

// Ordered map on a top-down red-black tree with lazy removal: a removed entry stays in the
// tree, marked, until the map is emptied or rebuilt. A lazily rebuilt index gives positional
// access to the live entries in ascending key order.
template <typename K, typename V>
class Hash {
  public:
    class h_tree {
      public:
        explicit h_tree(const K& key) : m_key(key) {}
        h_tree(const h_tree&) = delete;
        h_tree& operator=(const h_tree&) = delete;
        virtual ~h_tree() {
            delete m_left;
            delete m_right;
        }
        // Back to a fresh node: no children (they are destroyed), black, live, default value.
        virtual void reset() {
            delete m_left;
            delete m_right;
            m_left = nullptr;
            m_right = nullptr;
            m_removed = false;
            m_red = false;
            m_value = V();
        }

        bool m_removed = false;
        bool m_red = false;
        K m_key;
        V m_value{};
        h_tree* m_left = nullptr;
        h_tree* m_right = nullptr;
    };

    Hash() = default;
    Hash(const Hash& other) { CopyFrom(other); }
    virtual ~Hash() { delete m_root; }

    Hash& operator=(const Hash& other) {
        if (this == &other) {
            const Hash live(other);
            RemoveAll();
            CopyFrom(live);
        } else {
            RemoveAll();
            CopyFrom(other);
        }
        return *this;
    }

    int GetCount() const { return m_count; }

    // Find-or-insert; a removed entry is revived with the value it had.
    V& operator[](const K& key) {
        h_tree* node = Find(key);
        if (node == nullptr) {
            return Insert(key, nullptr)->m_value;
        }
        Revive(node);
        return node->m_value;
    }

    bool Lookup(const K& key, V& value) const {
        const h_tree* node = Descend(key);
        if (node == nullptr || node->m_removed) {
            return false;
        }
        value = node->m_value;
        return true;
    }

    bool Contains(const K& key) const {
        const h_tree* node = Descend(key);
        return node != nullptr && !node->m_removed;
    }

    bool Remove(const K& key) {
        h_tree* node = Find(key);
        if (node == nullptr || node->m_removed) {
            return false;
        }
        node->m_removed = true;
        --m_count;
        m_indexValid = false;
        return true;
    }

    // Marks the entries at the given index positions removed; the positions all refer to the
    // index as it was before the call.
    bool RemoveAt(const Array<int>& positions) {
        EnsureIndex();
        const int count = m_count;
        for (int i = 0; i < positions.GetSize(); ++i) {
            const int q = positions[i];
            if (q < 0 || q >= count) {
                continue;
            }
            h_tree* node = m_index[static_cast<std::size_t>(q)];
            if (!node->m_removed) {
                node->m_removed = true;
                --m_count;
            }
        }
        m_indexValid = false;
        return true;
    }

    // Key or value of the live entry at position in ascending key order. Outside 0 to
    // GetCount() - 1 the user is told, and a default that belongs to no entry is returned.
    K& GetKeyAt(int position) {
        h_tree* node = NodeAt(position);
        return node != nullptr ? node->m_key : OutOfRange().m_key;
    }
    V& GetValueAt(int position) {
        h_tree* node = NodeAt(position);
        return node != nullptr ? node->m_value : OutOfRange().m_value;
    }

    // The largest key in the tree, removed entries included.
    bool GetMaxKey(K& key) const {
        if (m_root == nullptr) {
            return false;
        }
        const h_tree* node = m_root;
        while (node->m_right != nullptr) {
            node = node->m_right;
        }
        key = node->m_key;
        return true;
    }

    void RemoveAll() {
        delete m_root;
        m_root = nullptr;
        m_count = 0;
        m_indexValid = false;
        m_index.clear();
        m_greatGrandparent = m_grandparent = m_parent = nullptr;
    }

    // Height of the tree, for checks of its balance.
    int GetHeight() const { return HeightOf(m_root); }
    const h_tree* GetRoot() const { return m_root; }

    // Descends to key, recording the path and splitting the 4-nodes on the way.
    virtual h_tree* Find(const K& key) {
        ClearPath();
        h_tree* x = m_root;
        while (x != nullptr) {
            SplitIfFourNode(x);
            ShiftPath(x);
            if (!(key < x->m_key) && !(x->m_key < key)) {
                return x;
            }
            x = key < x->m_key ? x->m_left : x->m_right;
        }
        return nullptr;
    }

    // Links a new entry below the parent that the preceding Find recorded.
    virtual h_tree* Insert(const K& key, h_tree* node) {
        node = Adopt(key, node);
        if (m_root == nullptr) {
            m_root = node;
            return node;
        }
        h_tree* parent = m_parent;
        if (key < parent->m_key) {
            parent->m_left = node;
        } else if (parent->m_key < key) {
            parent->m_right = node;
        } else {
            delete node;  // never reached: Find stops at an equal key
            return parent;
        }
        Redden(node);
        return node;
    }

  protected:
    virtual void OnInsert(h_tree* node) {}

    void CopyFrom(const Hash& other) {
        std::vector<const h_tree*> live;
        live.reserve(static_cast<std::size_t>(other.m_count));
        CollectLive(other.m_root, live);
        for (const h_tree* source : live) {
            h_tree* node = Find(source->m_key);
            if (node == nullptr) {
                node = Insert(source->m_key, nullptr);
            }
            Revive(node);
            node->m_value = source->m_value;
        }
    }

    void ClearPath() { m_greatGrandparent = m_grandparent = m_parent = nullptr; }

    void ShiftPath(h_tree* x) {
        m_greatGrandparent = m_grandparent;
        m_grandparent = m_parent;
        m_parent = x;
    }

    void SplitIfFourNode(h_tree* x) {
        if (x->m_left == nullptr || x->m_right == nullptr || !x->m_left->m_red ||
            !x->m_right->m_red) {
            return;
        }
        x->m_left->m_red = false;
        x->m_right->m_red = false;
        if (m_parent != nullptr) {
            x->m_red = true;
            if (m_parent->m_red) {
                FixRedPair(x);
            }
        }
    }

    // Counts a new node in and gives it to the map; creates it when none is given.
    h_tree* Adopt(const K& key, h_tree* node) {
        if (node == nullptr) {
            node = new h_tree(key);
            OnInsert(node);
        }
        ++m_count;
        m_indexValid = false;
        return node;
    }

    // Colours a freshly linked node red and mends a red pair with its parent.
    void Redden(h_tree* node) {
        node->m_red = true;
        if (m_parent->m_red) {
            FixRedPair(node);
        }
    }

    h_tree* m_parent = nullptr;
    h_tree* m_root = nullptr;

  private:
    void Revive(h_tree* node) {
        if (node->m_removed) {
            node->m_removed = false;
            ++m_count;
            m_indexValid = false;
        }
    }

    const h_tree* Descend(const K& key) const {
        const h_tree* x = m_root;
        while (x != nullptr) {
            if (key < x->m_key) {
                x = x->m_left;
            } else if (x->m_key < key) {
                x = x->m_right;
            } else {
                return x;
            }
        }
        return nullptr;
    }

    // x and its parent are both red: rotate the grandparent (twice for an inner child).
    void FixRedPair(h_tree* x) {
        h_tree* g = m_grandparent;
        h_tree* p = m_parent;
        if (g == nullptr || p == nullptr) {
            return;
        }
        h_tree* top = nullptr;
        if (g->m_right == p) {
            if (p->m_left == x) {
                g->m_right = RotateRight(p);
            }
            top = RotateLeft(g);
        } else if (g->m_left == p) {
            if (p->m_right == x) {
                g->m_left = RotateLeft(p);
            }
            top = RotateRight(g);
        } else {
            return;
        }
        if (m_greatGrandparent == nullptr) {
            m_root = top;
        } else if (m_greatGrandparent->m_right == g) {
            m_greatGrandparent->m_right = top;
        } else if (m_greatGrandparent->m_left == g) {
            m_greatGrandparent->m_left = top;
        }
    }

    static h_tree* RotateLeft(h_tree* n) {
        h_tree* c = n->m_right;
        if (c == nullptr) {
            return n;
        }
        n->m_right = c->m_left;
        c->m_left = n;
        std::swap(n->m_red, c->m_red);
        return c;
    }

    static h_tree* RotateRight(h_tree* n) {
        h_tree* c = n->m_left;
        if (c == nullptr) {
            return n;
        }
        n->m_left = c->m_right;
        c->m_right = n;
        std::swap(n->m_red, c->m_red);
        return c;
    }

    // In-order walks use an explicit stack, so no depth of tree reaches the native stack.
    template <typename Node, typename Visit>
    static void InOrder(Node* root, Visit visit) {
        std::vector<Node*> stack;
        Node* node = root;
        while (node != nullptr || !stack.empty()) {
            while (node != nullptr) {
                stack.push_back(node);
                node = node->m_left;
            }
            node = stack.back();
            stack.pop_back();
            visit(node);
            node = node->m_right;
        }
    }

    static void CollectLive(const h_tree* root, std::vector<const h_tree*>& out) {
        InOrder(root, [&out](const h_tree* node) {
            if (!node->m_removed) {
                out.push_back(node);
            }
        });
    }

    void EnsureIndex() {
        if (m_indexValid) {
            return;
        }
        m_index.clear();
        m_index.reserve(static_cast<std::size_t>(m_count));
        InOrder(m_root, [this](h_tree* node) {
            if (!node->m_removed) {
                m_index.push_back(node);
            }
        });
        m_indexValid = true;
    }

    h_tree* NodeAt(int position) {
        EnsureIndex();
        if (position < 0 || position >= static_cast<int>(m_index.size())) {
            ReportOutOfBounds();
            return nullptr;
        }
        return m_index[static_cast<std::size_t>(position)];
    }

    h_tree& OutOfRange() {
        m_outOfRange = std::make_unique<h_tree>(K());
        return *m_outOfRange;
    }

    static int HeightOf(const h_tree* node) {
        if (node == nullptr) {
            return 0;
        }
        const int left = HeightOf(node->m_left);
        const int right = HeightOf(node->m_right);
        return 1 + (left > right ? left : right);
    }

    int m_count = 0;
    bool m_indexValid = false;
    h_tree* m_greatGrandparent = nullptr;
    h_tree* m_grandparent = nullptr;
    std::vector<h_tree*> m_index;
    std::unique_ptr<h_tree> m_outOfRange;
};

// An ordered map that keeps duplicate keys: every insertion makes a new entry, placed after the
// entries with smaller keys and before those with equal or greater keys.
template <typename K, typename V>
class MultiHash : public Hash<K, V> {
    using Base = Hash<K, V>;

  public:
    using typename Base::h_tree;

    MultiHash() = default;
    MultiHash(const MultiHash& other) : Base() { this->CopyFrom(other); }
    MultiHash& operator=(const MultiHash& other) {
        if (this == &other) {
            const MultiHash live(other);
            this->RemoveAll();
            this->CopyFrom(live);
        } else {
            this->RemoveAll();
            this->CopyFrom(other);
        }
        return *this;
    }

    h_tree* Find(const K& key) override {
        this->ClearPath();
        h_tree* x = this->m_root;
        while (x != nullptr) {
            this->SplitIfFourNode(x);
            this->ShiftPath(x);
            x = x->m_key < key ? x->m_right : x->m_left;
        }
        return nullptr;
    }

    h_tree* Insert(const K& key, h_tree* node) override {
        node = this->Adopt(key, node);
        if (this->m_root == nullptr) {
            this->m_root = node;
            return node;
        }
        h_tree* parent = this->m_parent;
        if (parent->m_key < key) {
            parent->m_right = node;
        } else {
            parent->m_left = node;
        }
        this->Redden(node);
        return node;
    }
};

}  // namespace molstruct
