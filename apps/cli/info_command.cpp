#include "info_command.h"

#include "exit_status.h"
#include "info_files.h"
#include "info_options.h"
#include "molstruct/model/molecule.h"
#include "output.h"

namespace molstruct::cli {

int RunInfo(std::vector<std::string> arguments, Terminal& terminal) {
    InfoOptions options = ParseInfoOptions(std::move(arguments));
    if (options.help) {
        Output output;
        output.Write(kInfoHelp);
        return output.Close() ? kExitSuccess : kExitFailure;
    }
    if (options.ringBudget) {
        CMolecule::SetRingSearchBudget(*options.ringBudget);
    }
    return RunInfoOnFiles(std::move(options), terminal);
}

}  // namespace molstruct::cli
