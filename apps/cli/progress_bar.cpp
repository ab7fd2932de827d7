#include "progress_bar.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "molstruct/platform/numeric.h"

namespace molstruct::cli {
namespace {

constexpr int kBarWidth = 40;
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

}  // namespace

std::string ProgressLine(double fraction, std::uint64_t records, int width) {
    fraction = std::clamp(fraction, 0.0, 1.0);
    const int filled = TruncToInt(fraction * width);
    std::string line = "[";
    line.append(static_cast<std::size_t>(filled), '#');
    line.append(static_cast<std::size_t>(width - filled), '.');
    char tail[64];
    std::snprintf(tail, sizeof tail, "] %3d%%  %llu records", TruncToInt(fraction * 100.0),
                  static_cast<unsigned long long>(records));
    line.append(tail);
    return line;
}

bool ProgressBar::Wanted(std::int64_t totalBytes, bool errorIsTerminal, bool outputIsTerminal) {
    return totalBytes > kMinimumBytes && errorIsTerminal && !outputIsTerminal;
}

ProgressBar::ProgressBar(Terminal& terminal, std::int64_t totalBytes, bool show)
    : m_terminal(terminal),
      m_total(totalBytes),
      m_active(show && totalBytes > 0),
      m_lastDraw(std::chrono::steady_clock::now() - kRedrawInterval) {}

ProgressBar::~ProgressBar() {
    Finish();
}

void ProgressBar::Update(std::uint64_t bytesDone, std::uint64_t records) {
    if (!m_active) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastDraw < kRedrawInterval) {
        return;
    }
    m_lastDraw = now;
    const double fraction = static_cast<double>(bytesDone) / static_cast<double>(m_total);
    m_terminal.Progress(ProgressLine(fraction, records, kBarWidth));
}

void ProgressBar::Finish() {
    if (m_active) {
        m_terminal.ClearProgress();
        m_active = false;
    }
}

}  // namespace molstruct::cli
