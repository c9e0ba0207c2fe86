/*
 * Builds the store links from the build's store address and an encoded id, and returns the social
 * and home pages as the build gives them.
 */
#include "game/services/ProductLinks.h"

#include <array>

#include "engine/platform/Application.h"

namespace {

constexpr std::string_view kStore = SKORBIT_STORE_URL;

std::string Page(std::string_view path, std::string_view id) {
    // Trailing slashes are dropped because each path begins with one: a base ending in "//" still
    // gives a single slash before "store".
    std::string url(kStore);
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url + std::string(path) + "?id=" + ProductLinks::QueryValue(id);
}

}  // namespace

std::string ProductLinks::AppPage(std::string_view packageId) {
    return Page("/store/apps/details", packageId);
}

std::string ProductLinks::AppPage() {
    return AppPage(engine::Application::identifier());
}

std::string ProductLinks::DeveloperPage() {
    return Page("/store/apps/dev", SKORBIT_DEVELOPER_ID);
}

std::string ProductLinks::SocialPage() {
    return SKORBIT_SOCIAL_URL;
}

std::string ProductLinks::HomePage() {
    return SKORBIT_HOMEPAGE_URL;
}

std::string ProductLinks::QueryValue(std::string_view value) {
    static constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7',
                                               '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    // The result is the input's length when nothing is encoded and up to three times that
    // otherwise, so the reserve is only a lower bound.
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and index kHex out of
        // range; unsigned, it becomes "%C3".
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += c;
        } else {
            out += '%';
            // High half first: a space is 0x20, so 2 and then 0 give "%20".
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}
