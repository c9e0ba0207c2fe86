// The screen-script parser (--script) on any text: a script either fails with a line and a reason, or
// every command it gives keeps to the language's ranges.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/automation/ScriptParser.h"

namespace {

bool Fraction(float v) {
    return v >= 0.f && v <= 1.f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ScriptParser::Result r = ScriptParser::Parse(text);
    if (!r.ok()) {
        if (r.error.empty()) std::abort();  // a failure always says why
        return 0;
    }
    int line = 0;
    for (const ScriptCommand& c : r.commands) {
        if (c.line <= line) std::abort();  // one command a line, in order
        line = c.line;
        if (!std::isfinite(c.seconds) || c.seconds < 0.f || c.seconds > ScriptParser::kMaxSeconds)
            std::abort();
        if (c.kind == ScriptCommand::Kind::Drag &&
            !(Fraction(c.x1) && Fraction(c.y1) && Fraction(c.x2) && Fraction(c.y2)))
            std::abort();
    }
    return 0;
}
