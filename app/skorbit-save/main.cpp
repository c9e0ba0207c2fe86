// skorbit-save: looks into a player save file (dat.bin) with the same reader the game uses.
//   skorbit-save dump FILE    the record as one JSON object
//   skorbit-save check FILE   exit 0 when the file is sound, 1 with a one-line reason otherwise

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/SaveImageCodec.h"
#include "game/data/SaveImageJson.h"

namespace {

bool ReadFile(const char* path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

int Usage() {
    std::fputs("usage: skorbit-save dump FILE | skorbit-save check FILE\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Usage();
    const std::string_view command = argv[1];
    if (command != "dump" && command != "check") return Usage();

    std::vector<std::uint8_t> bytes;
    if (!ReadFile(argv[2], bytes)) {
        std::printf("cannot read %s\n", argv[2]);
        return 1;
    }
    SaveImage image;
    const SaveReadResult result = SaveImageCodec::Decode(bytes, image);
    const std::string problem = result.Problem();

    if (command == "dump") {
        std::fputs(SaveImageJson::ToJson(image, result).c_str(), stdout);
        return problem.empty() ? 0 : 1;
    }
    if (!problem.empty()) {
        std::printf("%s\n", problem.c_str());
        return 1;
    }
    std::printf("sound: version %d, %zu entries\n", image.version, image.entries.size());
    return 0;
}
