#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The games-services SDK as the game's data code uses it: sign-in, the cloud copy of the record and
// achievements. One implementation is current at a time; until the real bridge installs itself, the
// signed-out stand-in answers.
class GamesServices {
public:
    virtual ~GamesServices() = default;

    virtual bool IsLogin() const = 0;
    // Starts a sign-in; cbLogin receives the result.
    virtual void Login(std::function<void(bool)> cbLogin) = 0;
    // Writes the bytes as the cloud copy; afterSaveAction (may be empty) receives success.
    virtual void SaveToCloud(std::vector<std::uint8_t> dataToSave,
                             std::function<void(bool)> afterSaveAction) = 0;
    // Reports progress (a percentage; 100 unlocks) on one achievement.
    virtual void Achievement(const std::string& achieveID, double progress) = 0;

    static GamesServices& Current();
    // Makes services current (not owned; it must outlive its use); nullptr restores the stand-in.
    static void Install(GamesServices* services);
};
