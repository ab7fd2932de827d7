#pragma once
// Type texts already written, by the key of their group's local graph (GroupTypeWriter::Key),
// with their names: a group shape that recurs gets its canonical text made once. The memo holds
// at most kMaxEntries texts and starts again empty when it is full. One object per thread.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace molstruct {

class TypeTextMemo {
  public:
    static constexpr std::size_t kMaxEntries = 2048;

    struct Texts {
        std::wstring_view type;
        std::wstring_view name;
    };

    // The texts kept for key, valid until the next Add; false when there are none.
    bool Find(std::span<const std::uint64_t> key, Texts& texts) const;
    void Add(std::span<const std::uint64_t> key, std::wstring_view type, std::wstring_view name);

  private:
    struct Slot {
        std::uint64_t hash = 0;
        std::wstring_view name;  // a view of the library's name table
        std::uint32_t keyStart = 0;
        std::uint32_t keyLength = 0;
        std::uint32_t typeStart = 0;
        std::uint32_t typeLength = 0;  // 0: an empty slot (no type text is empty)
    };
    // Slots come in powers of two, at least twice the entries.
    static constexpr std::size_t kFirstSlots = 64;
    // Larger groups are not kept, so that the offsets stay far inside 32 bits.
    static constexpr std::size_t kMaxKeyWords = 4096;
    static constexpr std::size_t kMaxTypeLength = 4096;

    static std::uint64_t Hash(std::span<const std::uint64_t> key);
    std::size_t SlotOf(std::span<const std::uint64_t> key, std::uint64_t hash) const;
    void Grow();
    void Clear();

    std::vector<Slot> m_slots;
    std::vector<Slot> m_old;  // while growing
    std::vector<std::uint64_t> m_keys;
    std::wstring m_types;
    std::size_t m_entries = 0;
};

}  // namespace molstruct
