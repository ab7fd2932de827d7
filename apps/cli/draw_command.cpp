#include "draw_command.h"

#include "draw_options.h"
#include "exit_status.h"
#include "output.h"

namespace molstruct::cli {

const char* const kDrawHelp =
    "usage: molstruct draw FILE -o OUT [--size WxH] [--numbers] [--record N]\n"
    "                      [--background COLOR] [--margin PX]\n"
    "\n"
    "Draws the molecule of a molfile (or of one record of an SD file; \"-\" is standard\n"
    "input) into a picture whose format the extension of OUT names: .svg, .png or .pdf.\n"
    "\n"
    "  -o, --output OUT    the picture to write\n"
    "  --size WxH          picture size in pixels at 96 dpi (default 400x300)\n"
    "  --numbers           label the atoms with their numbers instead of their symbols\n"
    "  --record N          draw record N of an SD file (default 1)\n"
    "  --background COLOR  #rrggbb, #rgb or a name such as white (default white)\n"
    "  --margin PX         blank border on every side, in pixels (default 12)\n"
    "  --help              show this help\n"
    "\n"
    "Exit status: 0 on success, 1 when the record is not a molfile, 2 for usage and I/O\n"
    "errors.\n";

int RunDraw(std::vector<std::string> arguments, Terminal& terminal) {
    const DrawOptions options = ParseDrawOptions(std::move(arguments));
    if (options.help) {
        Output output;
        output.Write(kDrawHelp);
        return output.Close() ? kExitSuccess : kExitFailure;
    }
    terminal.Message("draw: drawing is not built into this version yet");
    return kExitFailure;
}

}  // namespace molstruct::cli
