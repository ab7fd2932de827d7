#include "molstruct/model/molfile_validation.h"

#include <algorithm>

#include "molstruct/model/molfile_checks.h"
#include "molstruct/model/molfile_lines.h"

namespace molstruct {
namespace {

// The lines as the parser splits them, up to a line longer than it reads, which is reported.
std::vector<std::wstring_view> SplitLines(std::wstring_view text, ProblemLog& log) {
    std::vector<std::wstring_view> lines;
    // Molfile lines are rarely shorter than 32 characters: one allocation for most texts.
    lines.reserve(text.size() / 32 + 4);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t feed = text.find(L'\n', start);
        const std::size_t end = feed == std::wstring_view::npos ? text.size() : feed;
        if (end - start > MolfileLines::kMaxLineLength) {
            const int number = static_cast<int>(lines.size()) + 1;
            log.Error(number, MolfileLines::kMaxLineLength + 1,
                      L"line " + std::to_wstring(number) + L": the line is longer than " +
                          std::to_wstring(MolfileLines::kMaxLineLength) +
                          L" characters; the text is read only up to it");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool IsV3000(const std::vector<std::wstring_view>& lines) {
    return lines.size() >= 4 && lines[3].find(L"V3000") != std::wstring_view::npos;
}

}  // namespace

std::vector<MolfileProblem> ValidateMolfile(std::wstring_view text) {
    ProblemLog log;
    const std::vector<std::wstring_view> lines = SplitLines(text, log);
    if (lines.size() < 4) {
        log.Error(static_cast<int>(lines.size()) + 1, 0,
                  L"line " + std::to_wstring(lines.size() + 1) +
                      L": the text ends before the counts line (line 4)");
    } else if (IsV3000(lines)) {
        ValidateV3000(lines, log);
    } else {
        ValidateV2000(lines, log);
    }
    return log.Take();
}

bool HasMolfileErrors(const std::vector<MolfileProblem>& problems) {
    return std::any_of(problems.begin(), problems.end(), [](const MolfileProblem& problem) {
        return problem.severity == MolfileProblem::Severity::kError;
    });
}

}  // namespace molstruct
