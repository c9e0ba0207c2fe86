#pragma once

#include "game/services/GamesServices.h"

// Games services with nobody signed in: every request fails at once the way the real bridge fails
// while signed out.
class SignedOutGamesServices : public GamesServices {
public:
    bool IsLogin() const override { return false; }
    void Login(std::function<void(bool)> cbLogin) override;
    void SaveToCloud(std::vector<std::uint8_t> dataToSave,
                     std::function<void(bool)> afterSaveAction) override;
    void Achievement(const std::string& achieveID, double progress) override;
};
