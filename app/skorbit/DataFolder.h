#pragma once

#include <string>

// The data folder must take the game's writes before anything is played on it: a folder (made when it
// is missing) where a file can be written, synced and renamed by the one writing rule. A regular file,
// a device, a read-only or a full disk under the name is refused with the reason, so the game never
// plays on while every save fails.
class DataFolder {
public:
    static bool Usable(const std::string& folder, std::string& why);
};
