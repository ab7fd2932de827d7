#include "single_input.h"

#include "arguments.h"

namespace molstruct::cli {
namespace {

constexpr int kMaxRecord = 1 << 30;

}  // namespace

SingleInputOptions ParseSingleInput(std::vector<std::string> arguments, bool takesRecord) {
    SingleInputOptions options;
    ArgumentReader reader(std::move(arguments));
    bool haveFile = false;
    std::string value;
    while (reader.Next()) {
        if (reader.IsHelp()) {
            options.help = true;
        } else if (takesRecord && reader.TakeValue("--record", value)) {
            options.record = ParsePositiveInt("--record", value, kMaxRecord);
        } else if (reader.IsOption()) {
            reader.RejectOption();
        } else if (haveFile) {
            throw UsageError("more than one input file given");
        } else {
            options.file = reader.Current();
            haveFile = true;
        }
    }
    if (!options.help && !haveFile) {
        throw UsageError("no input file given (\"-\" reads standard input)");
    }
    return options;
}

}  // namespace molstruct::cli
