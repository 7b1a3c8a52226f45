// The gearhaven executable: the game in a window, or headless (gearhaven --help).
#include <string>
#include <vector>

#include "app/App.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return gearhaven::AppMain(args);
}
