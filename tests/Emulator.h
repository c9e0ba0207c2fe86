#pragma once
// Tests that start the programs of their build: natively as they are, and in a cross build for another
// CPU (aarch64) through the emulator CMake runs the build's programs with (qemu-user).

#include <sstream>
#include <string>
#include <vector>

namespace skorbittest {

// The emulator's command words, empty for a native build.
inline std::vector<std::string> EmulatorWords() {
    std::vector<std::string> words;
    std::istringstream in(SKORBIT_EMULATOR);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// What comes before a program's path on a shell command line: "" or the emulator and a space.
inline std::string RunPrefix() {
    const std::string emulator = SKORBIT_EMULATOR;
    return emulator.empty() ? emulator : emulator + " ";
}

}  // namespace skorbittest
