#include "groups_command.h"

#include <cstdint>

#include "arguments.h"
#include "exit_status.h"
#include "groups_items_run.h"
#include "info_files.h"
#include "output.h"
#include "worker_count.h"

namespace molstruct::cli {

const char* const kGroupsHelp =
    "usage: molstruct groups [--json] [--jobs N] FILE...\n"
    "       molstruct groups --stored [--json] FILE...\n"
    "       molstruct groups --table FILE...\n"
    "       molstruct groups --fill METHOD:NAME [--replace] IN -o OUT\n"
    "\n"
    "Reads molfiles and SD files (\"-\" is standard input) and prints the functional groups\n"
    "of each record, with the aromaticity the library perceives: for each record its number\n"
    "and name, then one line per group with its name (its type when it has none), its atoms\n"
    "as 1-based numbers with their symbols, its type and its environment.\n"
    "\n"
    "  --json       one JSON object per record and line, in input order: \"record\",\n"
    "               \"name\", \"valid\" and \"functional_groups\" (0-based atom indices)\n"
    "  --jobs N     read records on N threads (default: the number of cores)\n"
    "  --stored     print the groups and user numbers stored in the records' data items\n"
    "               (MOLSTRUCT_GROUPS, MOLSTRUCT_NUMBERS) instead of the detected groups\n"
    "  --table      write the stored groups as a tab-separated table: record, name,\n"
    "               method_id, method, group, count, atoms; a row per record and group name\n"
    "  --fill METHOD:NAME\n"
    "               write the detected groups of every record as method METHOD (an id)\n"
    "               named NAME into the data items of a copy of IN; a record that has the\n"
    "               method already keeps it\n"
    "  --replace    with --fill: replace the method's groups where a record has them\n"
    "  -o, --output OUT\n"
    "               with --fill: the file written (gzip when it ends in .gz); never IN\n"
    "  --help       show this help\n"
    "\n"
    "Bad or stale stored items are reported per record on standard error.\n"
    "\n"
    "Exit status: 0 when every record is a molfile, 1 when one is not, 2 for usage and\n"
    "I/O errors.\n";

namespace {

// What a groups command line asks for: the detected groups, or the stored ones.
struct GroupsCommand {
    InfoOptions info;
    bool stored = false;
    StoredGroupsOptions items;
};

void ParseFill(const std::string& value, StoredGroupsOptions& items) {
    const std::size_t colon = value.find(':');
    if (colon == std::string::npos) {
        throw UsageError("--fill takes METHOD:NAME, not \"" + value + "\"");
    }
    const std::string id = value.substr(0, colon);
    const bool negative = id.starts_with('-');
    const std::int64_t magnitude = ParseNonNegativeInt64("--fill", negative ? id.substr(1) : id);
    if (magnitude > 2147483647) {
        throw UsageError("--fill: the method id " + id + " is past the 32-bit range");
    }
    items.fillMethod = static_cast<int>(negative ? -magnitude : magnitude);
    items.fillName = value.substr(colon + 1);
    items.mode = StoredGroupsMode::kFill;
}

void SetMode(GroupsCommand& command, StoredGroupsMode mode, const char* flag) {
    if (command.stored && command.items.mode != mode) {
        throw UsageError(std::string(flag) +
                         " cannot be combined with --stored, --table or --fill");
    }
    command.stored = true;
    command.items.mode = mode;
}

// The combinations that cannot work.
void CheckStoredOptions(const GroupsCommand& command) {
    const StoredGroupsOptions& items = command.items;
    const bool fill = command.stored && items.mode == StoredGroupsMode::kFill;
    if (!fill && (items.replace || !items.output.empty())) {
        throw UsageError("--replace and --output go with --fill");
    }
    if (command.stored && items.mode == StoredGroupsMode::kTable && command.info.json) {
        throw UsageError("--table and --json cannot be combined");
    }
    if (fill && (command.info.files.size() != 1 || items.output.empty())) {
        throw UsageError("--fill reads one input file and needs -o OUT");
    }
}

GroupsCommand ParseGroupsCommand(std::vector<std::string> arguments) {
    GroupsCommand command;
    command.info.groups = true;
    command.info.rings = false;
    command.info.jobs = DefaultWorkerCount();
    ArgumentReader reader(std::move(arguments));
    std::string value;
    while (reader.Next()) {
        if (TakeSharedInfoArgument(reader, command.info)) {
            continue;
        }
        if (reader.IsFlag("--stored")) {
            SetMode(command, StoredGroupsMode::kShow, "--stored");
        } else if (reader.IsFlag("--table")) {
            SetMode(command, StoredGroupsMode::kTable, "--table");
        } else if (reader.TakeValue("--fill", value)) {
            SetMode(command, StoredGroupsMode::kFill, "--fill");
            ParseFill(value, command.items);
        } else if (reader.IsFlag("--replace")) {
            command.items.replace = true;
        } else if (reader.TakeValue("--output", value) || reader.TakeValue("-o", value)) {
            command.items.output = value;
        } else {
            reader.RejectOption();
        }
    }
    RequireInputFiles(command.info);
    if (!command.info.help) {
        CheckStoredOptions(command);
    }
    command.items.json = command.info.json;
    command.items.files = command.info.files;
    return command;
}

}  // namespace

InfoOptions ParseGroupsOptions(std::vector<std::string> arguments) {
    return ParseGroupsCommand(std::move(arguments)).info;
}

int RunGroups(std::vector<std::string> arguments, Terminal& terminal) {
    GroupsCommand command = ParseGroupsCommand(std::move(arguments));
    if (command.info.help) {
        Output output;
        output.Write(kGroupsHelp);
        return output.Close() ? kExitSuccess : kExitFailure;
    }
    if (command.stored) {
        return RunStoredGroups(command.items, terminal);
    }
    return RunInfoOnFiles(std::move(command.info), terminal);
}

}  // namespace molstruct::cli
