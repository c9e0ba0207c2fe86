#pragma once

#include <string>

#include "game/data/SaveCheck.h"

// A judged save image as JSON, the form the save tool prints ("skorbit-save dump") and the script
// driver's `record` command prints: the fields that were read under their record names, the entries,
// the ignored bytes, the verdict and, for an image that is not sound, "error" (or "note" when it is only
// doubtful). Indented by `indent` spaces over several lines, or on one line when indent is negative.
class SaveImageJson {
public:
    static std::string ToJson(const SaveCheck::Result& r, int indent = -1);
};
