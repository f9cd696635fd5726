// fondarel-pack: builds resource packs from a description and lists them.

#include <iostream>
#include <string>
#include <vector>

#include "tools/pack/PackTool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunPackTool(args, std::cout, std::cerr);
}
