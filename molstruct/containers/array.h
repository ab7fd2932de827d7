#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "molstruct/containers/bounds_message.h"

namespace molstruct {

// Growable index-addressed array. Storage grows linearly, m_growBy slots at a time; every slot
// of the block holds a constructed value, spare slots default values. Element access checks its
// index and tells the user when it is out of range.
template <typename T>
class Array {
  public:
    Array() = default;
    explicit Array(int n) { Grow(n); }
    Array(const Array& other) { CopyFrom(other); }
    ~Array() { Release(); }

    Array& operator=(const Array& other) {
        if (this != &other) {
            Release();
            CopyFrom(other);
        }
        return *this;
    }

    int GetSize() const { return m_count; }
    int GetCapacity() const { return m_capacity; }
    int GetGrowBy() const { return m_growBy; }

    // The item at index. Outside 0 to GetSize() - 1 the user is told, and a default value that
    // belongs to no item is returned.
    T& operator[](int index) {
        if (index < 0 || index >= m_count) {
            ReportOutOfBounds();
            return OutOfRange();
        }
        return m_data[index];
    }
    const T& operator[](int index) const { return const_cast<Array&>(*this)[index]; }

    void Add(const T& item) {
        if (m_count >= m_capacity) {
            T copy(item);  // item may live in the block that is about to be replaced
            Reallocate(m_capacity + m_growBy);
            m_data[m_count] = std::move(copy);
        } else {
            m_data[m_count] = item;
        }
        ++m_count;
    }

    // Adds n slots to the capacity; the count stays.
    void Grow(int n) {
        if (n > 0) {
            Reallocate(m_capacity + n);
        }
    }

    void RemoveAt(int index) {
        if (index < 0 || index >= m_count) {
            return;
        }
        for (int i = index; i + 1 < m_count; ++i) {
            m_data[i] = std::move(m_data[i + 1]);
        }
        --m_count;
        m_data[m_count] = T();
    }

    void RemoveAll() {
        while (m_count > 0) {
            RemoveAt(m_count - 1);
        }
    }

    // Quicksort with the last element of each range as pivot.
    void Sort(bool ascending) requires std::is_arithmetic_v<T> {
        if (m_count > 1) {
            QuickSort(0, m_count - 1, ascending);
        }
    }

    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_count; }

  private:
    void Reallocate(int capacity) {
        T* block = new T[capacity]();
        for (int i = 0; i < m_count; ++i) {
            block[i] = std::move(m_data[i]);
        }
        delete[] m_data;
        m_data = block;
        m_capacity = capacity;
    }

    void CopyFrom(const Array& other) {
        m_growBy = other.m_growBy;
        m_capacity = other.m_capacity;
        m_count = other.m_count;
        m_data = m_capacity > 0 ? new T[m_capacity]() : nullptr;
        for (int i = 0; i < m_count; ++i) {
            m_data[i] = other.m_data[i];
        }
    }

    void Release() {
        delete[] m_data;
        m_data = nullptr;
        m_count = 0;
        m_capacity = 0;
    }

    T& OutOfRange() {
        if (!m_outOfRange) {
            m_outOfRange = std::make_unique<T>();
        } else {
            *m_outOfRange = T();
        }
        return *m_outOfRange;
    }

    static bool Before(const T& a, const T& b, bool ascending) { return ascending ? a < b : b < a; }

    void QuickSort(int low, int high, bool ascending) {
        while (low < high) {
            const T pivot = m_data[high];
            int i = low;
            int j = high - 1;
            for (;;) {
                while (i <= j && Before(m_data[i], pivot, ascending)) {
                    ++i;
                }
                while (j >= i && Before(pivot, m_data[j], ascending)) {
                    --j;
                }
                if (i >= j) {
                    break;
                }
                std::swap(m_data[i], m_data[j]);
                ++i;
                --j;
            }
            std::swap(m_data[i], m_data[high]);
            QuickSort(low, i - 1, ascending);
            low = i + 1;
        }
    }

    T* m_data = nullptr;
    int m_capacity = 0;
    int m_growBy = 10;
    int m_count = 0;
    std::unique_ptr<T> m_outOfRange;
};

}  // namespace molstruct
