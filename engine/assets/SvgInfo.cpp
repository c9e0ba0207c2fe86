#include "engine/assets/SvgInfo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        const bool startsWord = pos > 0 && (tag[pos - 1] == ' ' || tag[pos - 1] == '\n' ||
                                            tag[pos - 1] == '\t' || tag[pos - 1] == '\r');
        size_t p = pos + name.size();
        while (p < tag.size() && tag[p] == ' ') ++p;
        if (startsWord && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && tag[p] == ' ') ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                const char q = tag[p];
                const size_t end = tag.find(q, p + 1);
                if (end == std::string_view::npos) return std::nullopt;
                return tag.substr(p + 1, end - p - 1);
            }
        }
        pos += name.size();
    }
    return std::nullopt;
}

std::vector<float> Numbers(std::string_view s) {
    std::vector<float> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == ',' || s[i] == '\t' || s[i] == '\n')) ++i;
        if (i >= s.size()) break;
        float v = 0;
        auto [ptr, ec] = std::from_chars(s.data() + i, s.data() + s.size(), v);
        if (ec != std::errc()) break;
        out.push_back(v);
        i = static_cast<size_t>(ptr - s.data());
        while (i < s.size() && s[i] != ' ' && s[i] != ',' && s[i] != '\t' && s[i] != '\n') ++i;  // units
    }
    return out;
}

std::optional<float> Length(std::string_view s) {
    if (s.find('%') != std::string_view::npos)
        return std::nullopt;  // relative sizes fall back to the viewBox
    auto n = Numbers(s);
    if (n.size() != 1 || !(n[0] > 0)) return std::nullopt;
    return n[0];
}

// Where the root element's start tag begins and ends ('>' excluded).
std::optional<std::pair<size_t, size_t>> RootTag(std::string_view text) {
    size_t start = text.find("<svg");
    while (start != std::string_view::npos && start + 4 < text.size() && text[start + 4] != ' ' &&
           text[start + 4] != '\n' && text[start + 4] != '\t' && text[start + 4] != '\r' &&
           text[start + 4] != '>')
        start = text.find("<svg", start + 4);
    if (start == std::string_view::npos) return std::nullopt;
    const size_t end = text.find('>', start);
    if (end == std::string_view::npos) return std::nullopt;
    return std::pair{start, end};
}

// The tag without the attribute (name="..."), if it has it.
std::string WithoutAttribute(std::string tag, std::string_view name) {
    const auto value = Attribute(tag, name);
    if (!value) return tag;
    const size_t valueAt = static_cast<size_t>(value->data() - tag.data());
    const size_t from = tag.rfind(name, valueAt);
    return tag.erase(from, valueAt + value->size() + 1 - from);
}

std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(v));
    return buf;
}
}  // namespace

std::optional<SvgInfo> SvgInfo::Parse(std::string_view text) {
    const auto root = RootTag(text);
    if (!root) return std::nullopt;
    const std::string_view tag = text.substr(root->first, root->second - root->first);

    SvgInfo info;
    std::optional<float> w, h;
    if (auto a = Attribute(tag, "width")) w = Length(*a);
    if (auto a = Attribute(tag, "height")) h = Length(*a);
    std::vector<float> vb;
    if (auto v = Attribute(tag, "viewBox")) vb = Numbers(*v);
    const bool haveViewBox = vb.size() == 4 && vb[2] > 0 && vb[3] > 0;
    if (w && h) {
        info.width = *w;
        info.height = *h;
    } else if (haveViewBox) {
        // One given side keeps the viewBox's aspect.
        const float aspect = vb[2] / vb[3];
        info.width = w ? *w : (h ? *h * aspect : vb[2]);
        info.height = h ? *h : (w ? *w / aspect : vb[3]);
    } else {
        return std::nullopt;
    }
    if (auto s = Attribute(tag, "data-slice")) {
        auto n = Numbers(*s);
        if (n.size() == 4 && n[0] >= 0 && n[1] >= 0 && n[2] >= 0 && n[3] >= 0)
            info.slice = {n[0], n[1], n[2], n[3]};
    }
    return info;
}

std::optional<std::string> SvgInfo::Band(std::string_view text, float top, float height) {
    const auto root = RootTag(text);
    const auto info = Parse(text);
    if (!root || !info || !(height > 0) || !(top >= 0)) return std::nullopt;
    std::string tag(text.substr(root->first, root->second - root->first));
    std::vector<float> vb;
    if (auto v = Attribute(tag, "viewBox")) vb = Numbers(*v);
    if (vb.size() != 4 || !(vb[2] > 0) || !(vb[3] > 0) || Attribute(tag, "preserveAspectRatio"))
        return std::nullopt;
    // The viewBox must be the picture's natural size scaled evenly, and no shape may be sized against
    // the viewport: both would change with the cut.
    const float kx = vb[2] / info->width, ky = vb[3] / info->height;
    if (std::fabs(kx - ky) > 1e-4f * std::max(kx, ky)) return std::nullopt;
    for (const char* relative : {" x=\"", " y=\"", " width=\"", " height=\""})
        for (size_t at = text.find(relative); at != std::string_view::npos;
             at = text.find(relative, at + 1)) {
            const size_t close = text.find('"', at + std::strlen(relative));
            if (close != std::string_view::npos && text[close - 1] == '%') return std::nullopt;
        }
    for (const char* name : {"width", "height", "viewBox"}) tag = WithoutAttribute(std::move(tag), name);
    tag += " width=\"" + Number(info->width) + "\" height=\"" + Number(height) + "\" viewBox=\"" +
           Number(vb[0]) + " " + Number(vb[1] + top * ky) + " " + Number(vb[2]) + " " + Number(height * ky) +
           "\"";
    std::string out(text.substr(0, root->first));
    out += tag;
    out += text.substr(root->second);
    return out;
}

}  // namespace engine
