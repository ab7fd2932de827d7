#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

namespace molstruct::python {

// The ring walk's budget is process-wide. A call that asks for a budget of its own holds it for
// as long as it runs: calls that ask for the same budget (or for none, which keeps whatever is
// set) run side by side, a call that asks for another one waits until they have ended. The
// budget that was set before is restored once the last call with a budget of its own ends.
class RingBudgetScope {
  public:
    explicit RingBudgetScope(std::optional<std::int64_t> budget);
    ~RingBudgetScope();
    RingBudgetScope(const RingBudgetScope&) = delete;
    RingBudgetScope& operator=(const RingBudgetScope&) = delete;

  private:
    std::optional<std::int64_t> m_budget;
};

}  // namespace molstruct::python
