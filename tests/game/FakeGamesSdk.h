#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/services/GamesSdk.h"

// Games services under a test's control. Sign-in and saved-game completions come at once inside the
// call (the default), later when the test delivers them (Deliver, DeliverAll, AnswerSave), or never.
// Reports of achievements and scores complete at once. Every request is recorded.
class FakeGamesSdk : public GamesSdk {
public:
    enum class Answer { AtOnce, Later, Never };

    // Sign-in.
    bool signedIn = false;
    bool loginResult = true;
    std::string userId = "player-1";
    Answer loginAnswer = Answer::AtOnce;
    int initializeCalls = 0;
    int loginCalls = 0;

    // The saved game: nullopt while none has been written (it opens and reads as empty).
    std::optional<Bytes> savedGame;
    SavedGameStatus openStatus = SavedGameStatus::Success;
    SavedGameStatus readStatus = SavedGameStatus::Success;
    SavedGameStatus commitStatus = SavedGameStatus::Success;
    Answer cloudAnswer = Answer::AtOnce;
    std::vector<ConflictStrategy> opens;  // the strategy of every open, in order
    std::vector<Bytes> cloudSaves;        // the bytes of every commit asked for, in order
    int deletes = 0;

    // Achievements, leaderboard and their screens.
    bool reportResult = true;
    std::vector<std::pair<std::string, double>> achievements;
    std::vector<std::pair<std::int64_t, std::string>> scores;
    int achievementsShown = 0;
    int leaderboardsShown = 0;

    void InitializeInstance(const ClientConfiguration& configuration) override {
        ++initializeCalls;
        savedGamesConfigured = configuration.savedGamesEnabled;
    }
    void SetDebugLogEnabled(bool enabled) override { debugLog = enabled; }
    void Activate() override { activated = true; }
    bool savedGamesConfigured = false;
    bool debugLog = true;
    bool activated = false;

    void Authenticate(std::function<void(bool)> completion) override {
        ++loginCalls;
        Answer_(loginAnswer, "login", [this, completion = std::move(completion)] {
            signedIn = loginResult;
            if (completion) completion(loginResult);
        });
    }
    bool IsAuthenticated() const override { return signedIn; }
    std::string UserId() const override { return signedIn ? userId : std::string(); }
    std::string UserName() const override { return signedIn ? "Player " + userId : std::string(); }
    engine::PixelImage UserImage() const override { return engine::PixelImage(8, 8, {255, 0, 0, 255}); }
    std::string Email() const override { return userId + "@example.com"; }
    void SignOut() override { signedIn = false; }

    void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource,
                                             ConflictStrategy strategy, OpenCompletion completion) override {
        opens.push_back(strategy);
        Answer_(cloudAnswer, "open", [this, filename, completion = std::move(completion)] {
            if (completion)
                completion(openStatus,
                           SavedGameMetadata{filename, openStatus == SavedGameStatus::Success, 1});
        });
    }
    // The bytes are taken when the read is asked for, whenever it answers.
    void ReadBinaryData(const SavedGameMetadata&, ReadCompletion completion) override {
        Answer_(cloudAnswer, "read",
                [this, data = savedGame.value_or(Bytes{}), completion = std::move(completion)] {
                    if (completion)
                        completion(readStatus, readStatus == SavedGameStatus::Success ? data : Bytes{});
                });
    }
    void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate&, Bytes data,
                      OpenCompletion completion) override {
        cloudSaves.push_back(data);
        Answer_(cloudAnswer, "commit",
                [this, game, data = std::move(data), completion = std::move(completion)] {
                    if (commitStatus == SavedGameStatus::Success) savedGame = data;
                    if (completion) completion(commitStatus, game);
                });
    }
    void Delete(const SavedGameMetadata&) override {
        ++deletes;
        savedGame.reset();
    }

    void ReportProgress(const std::string& id, double progress,
                        std::function<void(bool)> completion) override {
        achievements.emplace_back(id, progress);
        if (completion) completion(reportResult);
    }
    void ReportScore(std::int64_t score, const std::string& board,
                     std::function<void(bool)> completion) override {
        scores.emplace_back(score, board);
        if (completion) completion(reportResult);
    }
    void ShowAchievementsUI() override { ++achievementsShown; }
    void ShowLeaderboardUI() override { ++leaderboardsShown; }

    // Held completions ("login", "open", "read", "commit"), oldest first.
    std::size_t pendingCount() const { return pending.size(); }
    std::string nextPending() const { return pending.empty() ? std::string() : pending.front().first; }
    void Deliver() {
        auto next = std::move(pending.front());
        pending.pop_front();
        next.second();
    }
    // Lets a test reorder held completions.
    auto pendingBegin() { return pending.begin(); }
    // Delivers until nothing is held, including what the deliveries themselves start.
    void DeliverAll() {
        while (!pending.empty()) Deliver();
    }
    // Delivers the held steps of the oldest cloud save through its commit, which answers ok or not.
    void AnswerSave(bool ok) {
        commitStatus = ok ? SavedGameStatus::Success : SavedGameStatus::InternalError;
        while (!pending.empty()) {
            const bool commit = pending.front().first == "commit";
            Deliver();
            if (commit) return;
        }
    }

    std::vector<std::string> achievementIds() const {
        std::vector<std::string> ids;
        for (const auto& [id, progress] : achievements) ids.push_back(id);
        return ids;
    }

private:
    void Answer_(Answer answer, const char* kind, std::function<void()> run) {
        if (answer == Answer::AtOnce)
            run();
        else if (answer == Answer::Later)
            pending.emplace_back(kind, std::move(run));
    }
    std::deque<std::pair<std::string, std::function<void()>>> pending;
};
