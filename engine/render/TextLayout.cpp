/*
 * Turns coloured runs into positioned lines in three passes. Atomize cuts the runs into words,
 * spaces and newlines; Build then distributes these atoms over lines by their measured widths, and
 * finally merges neighbours of equal colour into segments, measures those again and aligns them.
 * The wrapping pass works with sums of atom widths, while the reported widths come from the merged
 * segments, so the two can differ slightly.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextRasterizer.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {
struct Atom {
    enum Kind { Word, Space, Newline } kind;
    std::string text;
    std::optional<Rgba8> color;
    float width = 0;
};

// The end of a run also ends a word, so a word with two colours gives two adjacent Word atoms that
// Build has to join again. Tabs become single spaces.
std::vector<Atom> Atomize(const std::vector<RichText::Run>& runs) {
    std::vector<Atom> atoms;
    for (const auto& run : runs) {
        size_t i = 0;
        const std::string& t = run.text;
        while (i < t.size()) {
            if (t[i] == '\n') {
                atoms.push_back({Atom::Newline, "", run.color});
                ++i;
            } else if (t[i] == '\r') {
                // Dropping the carriage return makes a CR LF pair count as one newline.
                ++i;
            } else if (t[i] == ' ' || t[i] == '\t') {
                atoms.push_back({Atom::Space, " ", run.color});
                ++i;
            } else {
                size_t j = i;
                while (j < t.size() && t[j] != ' ' && t[j] != '\t' && t[j] != '\n' && t[j] != '\r') ++j;
                atoms.push_back({Atom::Word, t.substr(i, j - i), run.color});
                i = j;
            }
        }
    }
    return atoms;
}
}  // namespace

TextLayout TextLayout::Build(const std::vector<RichText::Run>& runs, const std::string& font, int pixelSize,
                             float maxWidth, HorizontalAlign align, float lineSpacing,
                             TextRasterizer& raster) {
    TextLayout out;
    // Zero or negative spacing falls back to 1, so lines never stack on top of each other or run
    // upwards.
    out.lineHeight = raster.LineHeight(font, pixelSize) * (lineSpacing > 0 ? lineSpacing : 1.f);
    std::vector<Atom> atoms = Atomize(runs);
    for (auto& a : atoms)
        if (a.kind != Atom::Newline) a.width = raster.Advance(font, pixelSize, a.text);

    // Lines as lists of atoms; words are runs of consecutive Word atoms (a word may change colour).
    std::vector<std::vector<Atom>> lines(1);
    float lineW = 0;
    const bool wrap = maxWidth > 0;
    size_t i = 0;
    while (i < atoms.size()) {
        const Atom& a = atoms[i];
        if (a.kind == Atom::Newline) {
            lines.emplace_back();
            lineW = 0;
            ++i;
            continue;
        }
        if (a.kind == Atom::Space) {
            lines.back().push_back(a);
            lineW += a.width;
            ++i;
            continue;
        }
        // Takes all the Word atoms up to the next space or newline as one word, so a colour change
        // inside a word is no place to wrap.
        size_t j = i;
        float wordW = 0;
        while (j < atoms.size() && atoms[j].kind == Atom::Word) wordW += atoms[j++].width;
        float trailingSpaces = 0;
        for (auto it = lines.back().rbegin(); it != lines.back().rend() && it->kind == Atom::Space; ++it)
            trailingSpaces += it->width;
        // A line holding only spaces does not count as having words, so an indented first word
        // stays on its line instead of leaving a blank one behind. The small tolerance absorbs
        // rounding in the summed widths.
        const bool lineHasWords = lineW - trailingSpaces > 0.001f;
        // With maxWidth 100, a word of 60, a space of 10 and a word of 50 give 70 + 50 = 120, so
        // the second word starts a new line and the space before it is removed.
        if (wrap && lineHasWords && lineW + wordW > maxWidth) {
            while (!lines.back().empty() && lines.back().back().kind == Atom::Space) lines.back().pop_back();
            lines.emplace_back();
            lineW = 0;
        }
        if (wrap && wordW > maxWidth) {
            // Too long for any line: break between characters.
            for (size_t k = i; k < j; ++k) {
                const Atom& w = atoms[k];
                size_t pos = 0;
                while (pos < w.text.size()) {
                    size_t next = pos;
                    Utf8::Next(w.text, next);
                    std::string ch = w.text.substr(pos, next - pos);
                    const float cw = raster.Advance(font, pixelSize, ch);
                    // The lineW > 0 test lets a character wider than maxWidth stand alone on a
                    // line, so no empty line is put before it. With maxWidth 10 and characters 4
                    // wide, "abcde" becomes "ab", "cd" and "e".
                    if (lineW + cw > maxWidth && lineW > 0) {
                        lines.emplace_back();
                        lineW = 0;
                    }
                    // Growing the last atom keeps pieces of one colour together instead of storing
                    // an atom per character.
                    if (!lines.back().empty() && lines.back().back().kind == Atom::Word &&
                        lines.back().back().color == w.color) {
                        lines.back().back().text += ch;
                        lines.back().back().width += cw;
                    } else {
                        lines.back().push_back({Atom::Word, ch, w.color, cw});
                    }
                    // What is left of the broken word stays in lineW, so the next word may
                    // continue on its last line.
                    lineW += cw;
                    pos = next;
                }
            }
        } else {
            for (size_t k = i; k < j; ++k) lines.back().push_back(atoms[k]);
            lineW += wordW;
        }
        i = j;
    }

    float y = 0;
    // A blank line has no segments but still takes a full lineHeight. Text without any atoms
    // therefore gives one empty line.
    for (auto& atomLine : lines) {
        if (wrap)
            while (!atomLine.empty() && atomLine.back().kind == Atom::Space) atomLine.pop_back();
        Line line;
        line.y = y;
        for (const Atom& a : atomLine) {
            if (!line.segments.empty() && line.segments.back().color == a.color)
                line.segments.back().text += a.text;
            else
                line.segments.push_back({a.text, a.color, 0, 0});
        }
        // Measure merged segments so kerning inside a segment matches what gets drawn.
        float x = 0;
        for (auto& s : line.segments) {
            s.x = x;
            s.width = raster.Advance(font, pixelSize, s.text);
            x += s.width;
        }
        line.width = x;
        out.width = std::max(out.width, x);
        out.lines.push_back(std::move(line));
        y += out.lineHeight;
    }
    out.height = y;
    for (auto& line : out.lines) {
        // Lines align against the widest line, not maxWidth. If the widest is 100 and this one 61,
        // centring shifts by 19 and right alignment by 39; the floor keeps centred lines on whole
        // pixels.
        const float shift = align == HorizontalAlign::Left     ? 0.f
                            : align == HorizontalAlign::Center ? std::floor((out.width - line.width) / 2)
                                                               : out.width - line.width;
        for (auto& s : line.segments) s.x += shift;
    }
    // Rounded up only after the shifts have used the exact width, so an image with whole-pixel
    // sides has room for the last partial column and row.
    out.width = std::ceil(out.width);
    out.height = std::ceil(out.height);
    return out;
}

}  // namespace engine
