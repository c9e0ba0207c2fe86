// skorbit-save: looks into a player save file (dat.bin) with the same reader the game uses.
//   skorbit-save dump FILE    the record as one JSON object
//   skorbit-save check FILE   exit 0 when the file is sound, 1 with a one-line reason otherwise

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "game/data/SaveImageCodec.h"

namespace {

bool ReadFile(const char* path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

const char* Bool(bool value) {
    return value ? "true" : "false";
}

// Only the fields that were read appear; a truncated file adds "error".
std::string ToJson(const SaveImage& image, const SaveReadResult& result) {
    using F = SaveReadResult::Field;
    std::string out = "{";
    auto field = [&](std::string_view name, const std::string& value) {
        if (out.size() > 1) out += ",";
        out += fmt::format("\n  \"{}\": {}", name, value);
    };
    if (result.HasRead(F::Version)) field("mDataVersion", std::to_string(image.version));
    if (result.HasRead(F::InstallTime)) field("mInstallTime", std::to_string(image.mInstallTime));
    if (result.HasRead(F::SaveTime)) field("mSaveTime", std::to_string(image.mSaveTime));
    if (result.HasRead(F::Level)) field("mLevel", std::to_string(image.mLevel));
    if (result.HasRead(F::Gold)) field("mGold", std::to_string(image.mGold));
    if (result.HasRead(F::Gem)) field("mGem", std::to_string(image.mGem));
    if (result.HasRead(F::BestScore)) field("mBestScore", std::to_string(image.mBestScore));
    if (result.HasRead(F::LastWatchingFreeAds))
        field("mLastWatchingFreeAds", std::to_string(image.mLastWatchingFreeAds));
    if (result.HasRead(F::IsBuyNoAds)) field("mIsBuyNoAds", Bool(image.mIsBuyNoAds));
    if (result.HasRead(F::Count)) {
        std::string entries = "[";
        for (std::size_t i = 0; i < image.entries.size(); ++i) {
            const HasObjectInfo& e = image.entries[i];
            entries += fmt::format(
                "{}\n    {{\"mKey_Object\": {}, \"mLevel\": {}, \"mRemainAds\": {}, \"mUnLock\": {}, "
                "\"mEquip\": {}, \"mLastWatchingAds\": {}}}",
                i ? "," : "", e.mKey_Object, e.mLevel, e.mRemainAds, Bool(e.mUnLock), Bool(e.mEquip),
                e.mLastWatchingAds);
        }
        entries += image.entries.empty() ? "]" : "\n  ]";
        field("entries", entries);
    }
    if (result.firstPlayRead) field("firstPlay", Bool(image.firstPlay));
    field("ignoredBytes", std::to_string(result.ignoredBytes));
    const std::string problem = result.Problem();
    if (!problem.empty()) {
        std::string quoted = "\"";
        for (char c : problem) {
            if (c == '"' || c == '\\') quoted += '\\';
            quoted += c;
        }
        field("error", quoted + "\"");
    }
    return out + "\n}\n";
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
        std::fputs(ToJson(image, result).c_str(), stdout);
        return problem.empty() ? 0 : 1;
    }
    if (!problem.empty()) {
        std::printf("%s\n", problem.c_str());
        return 1;
    }
    std::printf("sound: version %d, %zu entries\n", image.version, image.entries.size());
    return 0;
}
