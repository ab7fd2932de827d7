#pragma once

#include <chrono>
#include <cstdint>

#include "terminal.h"

namespace molstruct::cli {

// A progress line on standard error for long reads, redrawn at most ten times a second.
class ProgressBar {
  public:
    static constexpr std::int64_t kMinimumBytes = std::int64_t{4} << 20;

    // Whether a read of totalBytes (< 0: unknown) shows the bar: only for an input of known
    // size above kMinimumBytes, on a standard error that is a terminal, and while standard
    // output is not a terminal, whose lines would be written into the bar's line.
    static bool Wanted(std::int64_t totalBytes, bool errorIsTerminal, bool outputIsTerminal);

    // show: what Wanted says.
    ProgressBar(Terminal& terminal, std::int64_t totalBytes, bool show);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void Update(std::uint64_t bytesDone, std::uint64_t records);
    void Finish();

  private:
    Terminal& m_terminal;
    std::int64_t m_total;
    bool m_active;
    std::chrono::steady_clock::time_point m_lastDraw;
};

// The bar's text for a fraction done (0 to 1).
std::string ProgressLine(double fraction, std::uint64_t records, int width);

}  // namespace molstruct::cli
