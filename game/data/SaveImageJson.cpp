#include "game/data/SaveImageJson.h"

#include <string_view>

#include <fmt/format.h>

namespace {

const char* Bool(bool value) {
    return value ? "true" : "false";
}

std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            quoted += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
            continue;
        }
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

std::string SaveImageJson::ToJson(const SaveImage& image, const SaveReadResult& result, bool oneLine) {
    using F = SaveReadResult::Field;
    const char* fieldBreak = oneLine ? " " : "\n  ";
    const char* entryBreak = oneLine ? "" : "\n    ";
    std::string out = "{";
    auto field = [&](std::string_view name, const std::string& value) {
        if (out.size() > 1) out += ",";
        out += fmt::format("{}\"{}\": {}", fieldBreak, name, value);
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
                "{}{}{{\"mKey_Object\": {}, \"mLevel\": {}, \"mRemainAds\": {}, \"mUnLock\": {}, "
                "\"mEquip\": {}, \"mLastWatchingAds\": {}}}",
                i ? (oneLine ? ", " : ",") : "", entryBreak, e.mKey_Object, e.mLevel, e.mRemainAds,
                Bool(e.mUnLock), Bool(e.mEquip), e.mLastWatchingAds);
        }
        entries += image.entries.empty() || oneLine ? "]" : "\n  ]";
        field("entries", entries);
    }
    if (result.firstPlayRead) field("firstPlay", Bool(image.firstPlay));
    field("ignoredBytes", std::to_string(result.ignoredBytes));
    const std::string problem = result.Problem();
    if (!problem.empty()) field("error", Quoted(problem));
    return out + (oneLine ? "}" : "\n}\n");
}
