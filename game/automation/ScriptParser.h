#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/automation/ScriptCommand.h"

// Reads a screen script: plain text, one command a line, blank lines and lines starting with '#'
// ignored, words separated by spaces or tabs, a trailing carriage return dropped.
//
//   tap NAME                  tap the active button named NAME (ancestors may come first: A/B)
//   drag X1 Y1 X2 Y2 SECONDS  a finger from one point to another; screen fractions 0..1, (0, 0) top left
//   key NAME                  press and release a key (Escape is the phone's Back key)
//   wait SECONDS              let the game run
//   list                      print every active button's path, interactable or disabled
//   text NAME                 print a label's text
//   shot FILE.png             save the frame
//   record                    print the player record as one JSON line
//   expect NAME TEXT          fail unless the label shows TEXT (the rest of the line, spaces and all)
//   hash                      print a hash of the frame's pixels
//   until NAME SECONDS        wait until the button NAME can be tapped (and a moment more, as after a
//                             tap); fail after SECONDS
//
// The script is outside input: anything it cannot read (an unknown command, a missing or extra word, a
// number that is not finite or out of range, an overlong line or script, a NUL byte) makes the whole
// script fail to parse with the line and the reason, and nothing of it runs.
class ScriptParser {
public:
    struct Result {
        std::vector<ScriptCommand> commands;
        int errorLine = 0;  // 0 when the script was read (or, with an error, when its file could not be)
        std::string error;
        bool ok() const { return errorLine == 0 && error.empty(); }
    };

    static constexpr std::size_t kMaxScriptBytes = 1 << 20;
    static constexpr std::size_t kMaxLineBytes = 4096;
    static constexpr float kMaxSeconds = 3600.f;

    static Result Parse(std::string_view script);
    // Reads the script's file through the engine's one reader (only a regular file, at most
    // kMaxScriptBytes, never waiting on a pipe or a device) and parses it. A file that cannot be read
    // fails with errorLine 0 and the reason.
    static Result ParseFile(const std::string& path);

    // The keys a script can press, by the name it uses ("Escape", "Space", ...).
    static bool KeyByName(std::string_view name, engine::KeyCode& key);
};
