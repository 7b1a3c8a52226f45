// contentcheck: checks the game's content against what its code relies on. Prints every
// problem, one a line, and exits 1 when there is any.
#include <cstdio>

#include "engine/core/Log.h"
#include "tools/contentcheck/ContentCheck.h"

int main() {
    contentcheck::Checker checker;
    contentcheck::RunAllChecks(checker);
    for (const std::string& p : checker.problems()) std::printf("%s\n", p.c_str());
    if (!checker.problems().empty()) {
        std::printf("contentcheck: %zu problem(s)\n", checker.problems().size());
        return 1;
    }
    std::printf("contentcheck: content is consistent\n");
    return 0;
}
