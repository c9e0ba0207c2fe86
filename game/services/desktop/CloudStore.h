#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The desktop games services' files, one folder per local account under <data dir>/cloud/<ID>/:
// saved games by name holding the bytes as they were committed, "achievements.json" (progress by
// achievement id) and "leaderboard.json" (best score by board id). Every write is crash-safe; a file
// that cannot be read back as what it should hold (larger than its limit, not a regular file, a read
// error, not JSON of the right shape) is logged, kept aside as "<name>.broken" and treated as empty, so
// the next write starts it afresh instead of failing for ever; one that cannot even be moved aside is
// never written over.
class CloudStore {
public:
    using Bytes = std::vector<std::uint8_t>;

    static constexpr std::size_t kMaxSavedGameBytes = 1 << 20;
    static constexpr std::size_t kMaxJsonBytes = 1 << 20;

    // root: the folder holding the account folders (normally <data dir>/cloud).
    explicit CloudStore(std::string root) : root_(std::move(root)) {}

    // Account ids and saved-game names become folder and file names: 1 to 64 letters, digits, '-', '_'
    // or '.', not starting with '.'.
    static bool ValidName(std::string_view name);

    const std::string& root() const { return root_; }
    std::string AccountFolder(const std::string& account) const { return root_ + "/" + account; }

    // A saved game that was never written reads as empty. False (with error) when it cannot be read.
    bool ReadSavedGame(const std::string& account, const std::string& name, Bytes& out,
                       std::string& error) const;
    bool WriteSavedGame(const std::string& account, const std::string& name, const Bytes& bytes,
                        std::string& error) const;
    void DeleteSavedGame(const std::string& account, const std::string& name) const;

    // Progress (0 to 100) by achievement id.
    std::map<std::string, double> Achievements(const std::string& account) const;
    // Raises an achievement's progress (it never goes back).
    bool ReportProgress(const std::string& account, const std::string& achievementId, double progress,
                        std::string& error) const;

    std::optional<std::int64_t> BestScore(const std::string& account, const std::string& board) const;
    // Keeps the best score of the board.
    bool ReportScore(const std::string& account, const std::string& board, std::int64_t score,
                     std::string& error) const;
    // Every local account's best score on the board, best first (ties by account id).
    std::vector<std::pair<std::string, std::int64_t>> Scores(const std::string& board) const;

private:
    std::string root_;
};
