#pragma once

// A fixed amount of work, in units that stand for real work: a neighbour looked at, a call
// entered or left, an atom hashed, compared or written, a basis row tried. Counting units instead
// of time makes a search end at the same point on every machine.

#include <cstdint>
#include <limits>

namespace molstruct {

class WorkBudget {
  public:
    static constexpr std::int64_t kUnlimited = std::numeric_limits<std::int64_t>::max();

    // A budget below 0 counts as 0.
    explicit WorkBudget(std::int64_t units = kUnlimited) : m_left(units < 0 ? 0 : units) {}

    // Takes units from what is left; false when they were not there (what was left counts as
    // spent then, and nothing is left).
    bool Spend(std::int64_t units) {
        if (units > m_left) {
            m_spent += m_left;
            m_left = 0;
            m_overrun = true;
            return false;
        }
        m_left -= units;
        m_spent += units;
        return true;
    }

    std::int64_t Left() const { return m_left; }
    std::int64_t Spent() const { return m_spent; }
    // True once a Spend found too little left.
    bool Overrun() const { return m_overrun; }

  private:
    std::int64_t m_left;
    std::int64_t m_spent = 0;
    bool m_overrun = false;
};

}  // namespace molstruct
