#include "molstruct/io/inchi.h"

#include <chrono>
#include <mutex>
#include <string>

#include "molstruct/io/inchi_grammar.h"
#include "molstruct/io/inchi_requests_form.h"
#include "molstruct/io/inchi_table_text.h"
#include "molstruct/io/inchi_worker_client.h"

namespace molstruct::io {
namespace {

// A call that takes longer than this is taken for a hang of the library.
constexpr std::chrono::seconds kTimeLimit{5};

// Bounds on the worker's requests and answers: the atoms read back, with the isotopic hydrogens
// of every atom, and the text of either.
constexpr std::size_t kMaxReadAtoms = 16 * kMaxInchiAtoms;
constexpr std::size_t kMaxMessageBytes = std::size_t{4} << 20;

// One worker for the process, behind a lock: the library's calls are short, and one process
// serves every thread without one to start and end with each of them.
struct SharedWorker {
    std::mutex lock;
    InchiWorker worker{InchiWorkerProgram()};
};

WorkerAnswer AskWorker(std::string_view request) {
    static SharedWorker shared;
    const std::lock_guard<std::mutex> guard(shared.lock);
    return shared.worker.Ask(request, {kMaxMessageBytes, kTimeLimit});
}

std::string_view Trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// What went wrong with the worker, after "the InChI library"; empty when it did not start.
std::string FailureOf(WorkerOutcome outcome) {
    switch (outcome) {
        case WorkerOutcome::kDied:
            return "failed";
        case WorkerOutcome::kTimedOut:
            return "did not answer in " + std::to_string(kTimeLimit.count()) + " s";
        case WorkerOutcome::kTooLong:
            return "was given or gave a text too large to take";
        case WorkerOutcome::kNoProcess:
        case WorkerOutcome::kAnswered:
            break;
    }
    return {};
}

std::string NotStarted(const WorkerAnswer& answer) {
    return "the InChI worker " + InchiWorkerProgram() + " cannot be started: " + answer.reason;
}

// The first atom whose symbol cannot stand in a line of the worker's request; its problem.
std::string UnsendableSymbol(const MoleculeTable& table) {
    for (std::size_t i = 0; i < table.atoms.size(); ++i) {
        const std::string& symbol = table.atoms[i].symbol;
        if (symbol.find_first_of("\t\r\n") != std::string::npos) {
            return "atom " + std::to_string(i + 1) + ": the symbol \"" + symbol +
                   "\" is no element";
        }
    }
    return {};
}

}  // namespace

InchiResult InchiOf(const MoleculeTable& table) {
    InchiResult result;
    result.error = AtomCountProblem(table.atoms.size());
    if (result.error.empty()) {
        result.error = UnsendableSymbol(table);
    }
    if (!result.error.empty()) {
        return result;
    }
    std::string request(kWriteInchiRequest);
    request += TextOfMoleculeTable(table);
    const WorkerAnswer answer = AskWorker(request);
    if (answer.outcome == WorkerOutcome::kAnswered && InchiResultOfText(answer.bytes, result)) {
        return result;
    }
    result = {};
    if (answer.outcome == WorkerOutcome::kNoProcess) {
        result.error = NotStarted(answer);
    } else if (answer.outcome == WorkerOutcome::kAnswered) {
        result.error = "the InChI library gave a malformed answer";
    } else {
        result.error = "the InChI library " + FailureOf(answer.outcome) + " on the molecule";
    }
    return result;
}

InchiTable MoleculeTableOfInchi(std::string_view text) {
    InchiTable result;
    const std::string_view inchi = Trimmed(text);
    if (inchi.size() > kMaxInchiLength) {
        result.error =
            "the InChI is longer than " + std::to_string(kMaxInchiLength) + " characters";
        return result;
    }
    result.error = InchiOutlineProblem(inchi);
    if (!result.error.empty()) {
        return result;
    }
    std::string request(kReadInchiRequest);
    request += inchi;
    const WorkerAnswer answer = AskWorker(request);
    const std::string shown(inchi.substr(0, 80));
    const std::string ellipsis = inchi.size() > 80 ? "..." : "";
    switch (answer.outcome) {
        case WorkerOutcome::kAnswered:
            if (!InchiTableOfText(answer.bytes, kMaxReadAtoms, result)) {
                result = {};
                result.error =
                    "the InChI library gave a malformed molecule for " + shown + ellipsis;
            }
            break;
        case WorkerOutcome::kDied:
            result.error = "unreadable InChI: the InChI library failed on " + shown + ellipsis;
            break;
        case WorkerOutcome::kNoProcess:
            result.error = NotStarted(answer);
            break;
        default:
            result.error =
                "the InChI library " + FailureOf(answer.outcome) + " on " + shown + ellipsis;
            break;
    }
    if (!result.error.empty()) {
        result.table = {};
    }
    return result;
}

}  // namespace molstruct::io
