// tablec: compiles the tab-separated table sources into the game's binary table file, and prints a
// binary table file back as text.

#include <iostream>
#include <string_view>

#include "tools/tablec/TableCompiler.h"

namespace {

int Usage() {
    std::cerr << "usage: tablec build SRC_DIR OUT_FILE   compile SRC_DIR/<Table>.tsv into OUT_FILE\n"
                 "       tablec dump FILE                print a table file as text\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string_view command = argv[1];
    if (command == "build" && argc == 4) return tablec::BuildCommand(argv[2], argv[3], std::cerr);
    if (command == "dump" && argc == 3) return tablec::DumpCommand(argv[2], std::cout, std::cerr);
    return Usage();
}
