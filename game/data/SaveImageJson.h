#pragma once

#include <string>

#include "game/data/SaveImage.h"
#include "game/data/SaveReadResult.h"

// A save image as JSON, the form the save tool prints ("skorbit-save dump") and the script driver's
// `record` command prints: the fields that were read under their record names, the entries, the
// ignored bytes and, for a file that is not sound, "error". Indented over several lines, or one line.
class SaveImageJson {
public:
    static std::string ToJson(const SaveImage& image, const SaveReadResult& result, bool oneLine = false);
};
