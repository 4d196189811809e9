// gpkpack: packs a folder or a list of files into one game package ("data_ipad.gpk").

#include "GPKPack.h"
#include "KQRN.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <getopt.h>
#include <string>

namespace {

// Turns the command line into a list of sources, has the package written from them and maps the
// outcome to an exit status. Options are only stored while they are parsed; the sources then come
// from either a folder or a list file, and the write runs only when gathering them succeeded. Both
// steps report failure by a false result and one shared error text, which is printed once at the
// end. A wrong command line leaves earlier, before any source is looked at.
const char *const kUsage =
    "Usage: gpkpack [options] FOLDER\n"
    "       gpkpack [options] --list LISTFILE\n"
    "\n"
    "Packs files into one game package. The game mounts \"data_ipad.gpk\" from its\n"
    "bundle folder, so entry names are paths relative to the bundle, such as\n"
    "data/english.lng or data/images/font.tga.\n"
    "\n"
    "  FOLDER               pack every regular file below FOLDER (links are not\n"
    "                       followed), named by its path relative to FOLDER with \"/\",\n"
    "                       in byte order of the names\n"
    "  -l, --list LISTFILE  pack the entries named in LISTFILE, in its order: one\n"
    "                       entry a line, either NAME (read from ROOT/NAME) or\n"
    "                       NAME<tab>SOURCE (a relative SOURCE is read from ROOT);\n"
    "                       blank lines and lines starting with '#' are skipped\n"
    "  -C, --root ROOT      folder that list entries are read from (default: the\n"
    "                       list file's folder)\n"
    "  -o, --output FILE    package to write (default: data_ipad.gpk)\n"
    "  -f, --format N       package version 1 (plain data), 2 (masked data) or\n"
    "                       3 (masked data after the directory); default 3\n"
    "  -h, --help           show this text\n"
    "\n"
    "Names must be 1 to 100 characters, without a leading \"/\", backslashes,\n"
    "control characters or \"..\" parts, and unique without regard to case; each\n"
    "file may hold at most 2147483647 bytes. The output is the same for the same\n"
    "inputs, and it is written to a temporary file that replaces FILE only when the\n"
    "whole package was written.\n"
    "\n"
    "Exit status: 0 when the package was written, 1 when it was refused or could\n"
    "not be written (the old FILE is left as it was), 2 on a wrong command line.\n";

// Returns the status instead of exiting, so main has to return this result for the program to
// stop.
int usageError(const char *lpszWhat) {
    fprintf(stderr, "gpkpack: %s\nTry 'gpkpack --help'.\n", lpszWhat);
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    // Each long name yields the letter of its short form, so one switch serves both; the row of
    // zeros ends the table for getopt_long.
    static const option longOptions[] = {{"list", required_argument, nullptr, 'l'},
                                         {"root", required_argument, nullptr, 'C'},
                                         {"output", required_argument, nullptr, 'o'},
                                         {"format", required_argument, nullptr, 'f'},
                                         {"help", no_argument, nullptr, 'h'},
                                         {nullptr, 0, nullptr, 0}};
    // The engine's log lines (the file writer's reasons for a failure) go to the console.
    KQRN::enableLog(nullptr, "gpkpack", "", true);
    std::string szList, szRoot, szOutput = "data_ipad.gpk";
    int nVersion = 3;
    int nOption;
    while ((nOption = getopt_long(argc, argv, "l:C:o:f:h", longOptions, nullptr)) != -1) {
        switch (nOption) {
        case 'l':
            szList = optarg;
            break;
        case 'C':
            szRoot = optarg;
            break;
        case 'o':
            szOutput = optarg;
            break;
        case 'f':
            // The whole text is compared before atoi sees it: "3x" and "03" are refused here,
            // though atoi would read both as 3.
            if (std::string(optarg) != "1" && std::string(optarg) != "2" && std::string(optarg) != "3")
                return usageError("the format must be 1, 2 or 3");
            nVersion = atoi(optarg);
            break;
        case 'h':
            fputs(kUsage, stdout);
            return 0;
        // getopt_long also lands here when an option lacks its argument, and has by then printed
        // its own message.
        default:
            return usageError("unknown option");
        }
    }
    // optind is the index of the first argument that is no option: "gpkpack -f 2 data" has argc 4
    // and optind 3, so one folder.
    const int nFolders = argc - optind;
    if (szList.empty() ? nFolders != 1 : nFolders != 0)
        return usageError("give either one FOLDER or --list LISTFILE");

    std::vector<GPKPack::Source> sources;
    std::string szError;
    bool bOk;
    if (szList.empty()) {
        bOk = GPKPack::collectFolder(argv[optind], sources, szError);
    } else {
        // "lists/a.txt" gives "lists", but a bare "a.txt" has an empty parent path, which becomes
        // "." in the call below. A root given by option is kept.
        if (szRoot.empty())
            szRoot = std::filesystem::path(szList).parent_path().string();
        bOk = GPKPack::readList(szList, szRoot.empty() ? "." : szRoot, sources, szError);
    }
    bOk = bOk && GPKPack::writePackage(szOutput, nVersion, sources, szError);
    if (!bOk) {
        fprintf(stderr, "gpkpack: %s\n", szError.c_str());
        return 1;
    }
    printf("gpkpack: wrote %s (version %d, %zu %s)\n", szOutput.c_str(), nVersion, sources.size(),
           sources.size() == 1 ? "entry" : "entries");
    return 0;
}
