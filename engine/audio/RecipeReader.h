#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Splits a recipe text into "key = value" entries. '#' starts a comment; "[name]" opens a section whose
// name is kept on the entries that follow. Lines that are neither are reported as problems, never thrown.
class RecipeReader {
public:
    struct Entry {
        std::string section;  // empty before the first "[...]"
        std::string key;      // lower case
        std::string value;    // trimmed, comment removed
        int line = 0;
    };

    static std::vector<Entry> Read(std::string_view text, std::vector<std::string>& problems);

    // Number parsing that accepts only a whole float literal ("0.5", "-1", "3e-2").
    static std::optional<float> ParseFloat(std::string_view s);
    static std::string_view Trim(std::string_view s);
};

}  // namespace engine
