// molstruct: the command-line tool.
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kUsage =
    "usage: molstruct [--help] [--version]\n"
    "\n"
    "This build of molstruct only knows --help and --version; the commands that read\n"
    "molfiles (info, draw, compress, decompress) are not built in yet.\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("molstruct 0.1.0\n");
        return 0;
    }
    std::fputs(kUsage, argc >= 2 && std::strcmp(argv[1], "--help") == 0 ? stdout : stderr);
    return argc >= 2 && std::strcmp(argv[1], "--help") == 0 ? 0 : 2;
}
