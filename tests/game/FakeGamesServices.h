/*
 * Records what is asked of the games services and hands back answers chosen beforehand. A sign-in
 * is answered inside the call, while a cloud save is queued with its callback until AnswerSave
 * delivers it, oldest first. Saves and achievements are recorded only while signedIn is true, so a
 * test sets that flag or calls Login first.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/services/GamesServices.h"

// Games services under the test's control: sign-in state and result, recorded achievements and cloud
// saves, whose answers the test delivers when it chooses.
class FakeGamesServices : public GamesServices {
public:
    bool signedIn = false;
    bool loginResult = true;
    int loginCalls = 0;
    std::vector<std::pair<std::string, double>> achievements;
    std::vector<std::vector<std::uint8_t>> cloudSaves;
    std::vector<std::function<void(bool)>> pendingSaveAnswers;

    bool IsLogin() const override { return signedIn; }
    void Login(std::function<void(bool)> cbLogin) override {
        ++loginCalls;
        // A failed attempt also ends an earlier sign-in. The state changes before the callback
        // runs, so the callback already sees it.
        signedIn = loginResult;
        if (cbLogin) cbLogin(loginResult);
    }
    void SaveToCloud(std::vector<std::uint8_t> dataToSave,
                     std::function<void(bool)> afterSaveAction) override {
        if (!signedIn) {
            if (afterSaveAction) afterSaveAction(false);
            return;
        }
        // cloudSaves keeps the whole history, while pendingSaveAnswers shrinks with each answer,
        // so their indexes match only until the first AnswerSave.
        cloudSaves.push_back(std::move(dataToSave));
        pendingSaveAnswers.push_back(std::move(afterSaveAction));
    }
    void Achievement(const std::string& achieveID, double progress) override {
        if (signedIn) achievements.emplace_back(achieveID, progress);
    }

    // Delivers the oldest cloud save's answer.
    void AnswerSave(bool ok) {
        // At least one save must be pending, since front() needs an element. The callback leaves
        // the queue before it runs, so it may start another save.
        auto answer = std::move(pendingSaveAnswers.front());
        pendingSaveAnswers.erase(pendingSaveAnswers.begin());
        if (answer) answer(ok);
    }
    std::vector<std::string> achievementIds() const {
        std::vector<std::string> ids;
        for (const auto& [id, progress] : achievements) ids.push_back(id);
        return ids;
    }
};
