#include "molstruct/model/molfile_validation.h"

#include <algorithm>
#include <string>

#include "molstruct/model/molfile_checks.h"
#include "molstruct/model/molfile_lines.h"

namespace molstruct {
namespace {

bool IsV3000(const std::vector<std::wstring_view>& lines) {
    return lines.size() >= 4 && lines[3].find(L"V3000") != std::wstring_view::npos;
}

}  // namespace

std::vector<MolfileProblem> ValidateMolfile(std::wstring_view text) {
    std::vector<std::wstring_view> lines;
    const bool stoppedAtLongLine = SplitMolfileText(text, lines);
    return ValidateMolfileLines(lines, stoppedAtLongLine);
}

std::vector<MolfileProblem> ValidateMolfileLines(const std::vector<std::wstring_view>& lines,
                                                 bool stoppedAtLongLine) {
    ProblemLog log;
    if (stoppedAtLongLine) {
        const int number = static_cast<int>(lines.size()) + 1;
        log.Error(number, MolfileLines::kMaxLineLength + 1,
                  L"line " + std::to_wstring(number) + L": the line is longer than " +
                      std::to_wstring(MolfileLines::kMaxLineLength) +
                      L" characters; the text is read only up to it");
    }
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
