/*
 * Counts the running calls that hold the process-wide ring budget, under one mutex shared by every
 * scope. A scope enters on construction and leaves on destruction; without a budget it touches
 * neither the count nor the setting.
 */
#include "ring_budget.h"

#include <pybind11/pybind11.h>

#include "molstruct/model/molecule.h"

namespace molstruct::python {
namespace {

// Who holds the process's ring budget: the budget set for them and how many they are.
class RingBudgetHolders {
  public:
    void Enter(std::int64_t budget) {
        std::unique_lock lock(m_mutex);
        // With 500 held, another 500 passes at once, while 900 sleeps until the count is back at
        // 0.
        m_free.wait(lock, [&] { return m_holders == 0 || m_budget == budget; });
        if (m_holders == 0) {
            // Only the first holder saves the old value; a later one would save the held budget
            // instead.
            m_saved = CMolecule::GetRingSearchBudget();
            m_budget = budget;
            CMolecule::SetRingSearchBudget(budget);
        }
        ++m_holders;
    }

    void Leave() {
        const std::lock_guard lock(m_mutex);
        if (--m_holders == 0) {
            CMolecule::SetRingSearchBudget(m_saved);
            // Waiters may want different budgets, so all wake and test again.
            m_free.notify_all();
        }
    }

  private:
    std::mutex m_mutex;
    std::condition_variable m_free;
    int m_holders = 0;
    std::int64_t m_budget = 0;
    std::int64_t m_saved = 0;
};

RingBudgetHolders& Holders() {
    static RingBudgetHolders holders;
    return holders;
}

}  // namespace

RingBudgetScope::RingBudgetScope(std::optional<std::int64_t> budget) : m_budget(budget) {
    if (!m_budget) {
        return;
    }
    if (*m_budget < 0) {
        throw pybind11::value_error("ring_budget must not be negative");
    }
    // The wait may last as long as another call, which may need the GIL to finish.
    const pybind11::gil_scoped_release released;
    Holders().Enter(*m_budget);
}

RingBudgetScope::~RingBudgetScope() {
    if (m_budget) {
        Holders().Leave();
    }
}

}  // namespace molstruct::python
