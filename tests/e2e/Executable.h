#pragma once

#include <string>

// Runs the built skorbit executable with arguments (and extra environment, "NAME=value ..."), returns
// what it printed on stdout; empty when the executable is not built.
std::string RunExecutable(const std::string& args, const std::string& env = "");
bool ExecutableBuilt();
std::string LastLine(const std::string& out);
