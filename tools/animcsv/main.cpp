// animcsv index FILE        prints the animation names of FILE by top and middle class
// animcsv demo FILE         writes the demo table to FILE
// animcsv copy IN OUT [N]   reads IN (header on line N, default 1) and writes it to OUT
#include <iostream>
#include <string>

#include "src/camera/devtools/ReadAnimationNameDtatCsv.h"

int main(int argc, char** argv) {
    const std::string usage = "usage: animcsv index FILE | demo FILE | copy IN OUT [HEADERLINE]\n";
    if (argc < 3) {
        std::cerr << usage;
        return 2;
    }
    const std::string verb = argv[1];
    if (verb == "index") {
        if (!ReadAnimationNameDtatCsv::LoadK(argv[2])) return 1;
        for (const auto& [top, da] : ReadAnimationNameDtatCsv::allAnimDict)
            for (const auto& [middle, zhong] : da.ZhongLeiDict) {
                std::cout << top << " / " << middle << ":";
                for (const std::string& name : zhong.xiaoLei) std::cout << " " << name;
                std::cout << "\n";
            }
        return 0;
    }
    if (verb == "demo") return ReadAnimationNameDtatCsv::SaveK(argv[2]) ? 0 : 1;
    if (verb == "copy" && argc >= 4) {
        const int n = argc >= 5 ? std::atoi(argv[4]) : 1;
        return ReadAnimationNameDtatCsv::SaveCsv(ReadAnimationNameDtatCsv::ReadCsv(argv[2], n), argv[3]) ? 0 : 1;
    }
    std::cerr << usage;
    return 2;
}
