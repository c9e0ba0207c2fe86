#pragma once
// A test of the real executable driven by a screen script: each test gets its own temporary folder (its
// data folder is <folder>/data), removed when the test ends, and is skipped when the executable is not
// built. A parameterised suite adds ::testing::WithParamInterface<T> beside it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/data/SaveImage.h"

class ScriptFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the script into the folder and runs it headless in the language ("en" or "ko") with the
    // folder's data folder; `extra` are more arguments. Returns what the executable printed.
    std::string Run(const std::string& script, const std::string& lang, int& status,
                    const std::string& extra = "") const;

    // A player on level 1 with the two starters equipped and nothing to spend, to change and Seed.
    static SaveImage StarterSave();
    // Writes the image as the data folder's dat.bin.
    void Seed(const SaveImage& image) const;
    // The dat.bin in the data folder, expected to read back whole.
    SaveImage Saved() const;
    // The same, taken as far as it reads, without expecting it whole.
    SaveImage SavedAsRead() const;

    std::filesystem::path data() const { return dir / "data"; }

    std::filesystem::path dir;
};
