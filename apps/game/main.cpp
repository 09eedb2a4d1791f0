#include "engine/log/log.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("usage: ratgame [--help]");
            return 0;
        }
    }
    engine::log::info("ratgame: headless run finished");
    return 0;
}
