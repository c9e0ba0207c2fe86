/*
 * Turns the findings of a read into one line of text, reporting only the first that applies: a
 * truncated image with duplicate keys is described as truncated, and only the first duplicate is
 * named.
 */
#include "game/data/SaveReadResult.h"

#include <fmt/format.h>

std::string SaveReadResult::Problem() const {
    switch (status) {
        case Status::Truncated:
            return fmt::format("truncated: the file ends at byte {} where {} begins", missingOffset,
                               missingField);
        case Status::UnknownVersion:
            return fmt::format("unknown data version {}", version);
        case Status::Complete:
            break;
    }
    if (negativeCount) return "negative entry count";
    if (!duplicateKeys.empty()) return fmt::format("duplicate object key {}", duplicateKeys.front());
    return {};
}
