#include <cstdio>
#include <string>
#include <vector>

#include "AppOptions.h"
#include "AppRunner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    AppOptions options;
    std::string error;
    if (!AppOptions::Parse(args, options, error)) {
        std::fprintf(stderr, "skorbit: %s\n%s", error.c_str(), AppOptions::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(AppOptions::Usage().c_str(), stdout);
        return 0;
    }
    return RunApp(options);
}
