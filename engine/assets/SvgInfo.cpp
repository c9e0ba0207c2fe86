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

std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", v);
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

std::optional<std::string> SvgInfo::Fit(std::string_view text, int widthPx, int heightPx, int row0,
                                        int rows) {
    if (rows < 0) rows = heightPx - row0;
    const auto root = RootTag(text);
    const auto info = Parse(text);
    if (!root || !info || widthPx <= 0 || heightPx <= 0 || row0 < 0 || rows <= 0 || row0 + rows > heightPx)
        return std::nullopt;
    std::string tag(text.substr(root->first, root->second - root->first));
    if (Attribute(tag, "preserveAspectRatio")) return std::nullopt;
    // Without a viewBox the picture's own pixels are its coordinates.
    std::vector<float> vb = {0, 0, info->width, info->height};
    if (auto v = Attribute(tag, "viewBox")) vb = Numbers(*v);
    if (vb.size() != 4 || !(vb[2] > 0) || !(vb[3] > 0)) return std::nullopt;
    // The viewBox must be the picture's natural size scaled evenly, else stretching it would change the
    // picture's shape.
    const float kx = vb[2] / info->width, ky = vb[3] / info->height;
    if (std::fabs(kx - ky) > 1e-4f * std::max(kx, ky)) return std::nullopt;
    // A cut changes the viewport, and with it every length given in percent of it.
    if (rows < heightPx)
        for (const char* relative : {" x=\"", " y=\"", " width=\"", " height=\""})
            for (size_t at = text.find(relative); at != std::string_view::npos;
                 at = text.find(relative, at + 1)) {
                const size_t close = text.find('"', at + std::strlen(relative));
                if (close != std::string_view::npos && text[close - 1] == '%') return std::nullopt;
            }
    // The whole picture overfills its pixels by a tenth of one at each edge: rounding in the rasteriser
    // would otherwise leave the last column or row of an opaque picture a shade short of opaque. A band
    // is the same mapping's rows, so bands meet exactly.
    constexpr float kOverfill = 0.1f;
    const double x0 = vb[0] + kOverfill * vb[2] / widthPx, w = vb[2] * (1 - 2 * kOverfill / widthPx);
    const double y0 = vb[1] + kOverfill * vb[3] / heightPx, h = vb[3] * (1 - 2 * kOverfill / heightPx);
    const double perRow = h / heightPx;
    for (const char* name : {"width", "height", "viewBox"}) tag = WithoutAttribute(std::move(tag), name);
    tag += " width=\"" + std::to_string(widthPx) + "\" height=\"" + std::to_string(rows) + "\" viewBox=\"" +
           Number(x0) + " " + Number(y0 + row0 * perRow) + " " + Number(w) + " " + Number(rows * perRow) +
           "\" preserveAspectRatio=\"none\"";
    std::string out(text.substr(0, root->first));
    out += tag;
    out += text.substr(root->second);
    return out;
}

}  // namespace engine
