// Writes the bash completion of `zonecontrol` (see BashCompletion.h) to the file it is given,
// for the build to install.
#include <fstream>
#include <iostream>

#include "apps/BashCompletion.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: zc_bash_completion FILE\n";
        return 2;
    }
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << ZoneControl::App::BashCompletionScript();
    file.close();
    if (!file) {
        std::cerr << "zc_bash_completion: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
