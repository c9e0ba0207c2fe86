#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A new player's sessions on the real game, headless and seeded: the autoplay bot plays the runs and
// the economy policy (EconomyPolicy.h) spends between them, with or without watching the free ads.
// Everything the record gains and spends is booked by its source, with each purchase and the play time
// it came at.
struct EconomyOptions {
    bool watchAds = false;
    double minutes = 60;
    std::uint32_t seed = 1;
    // A tall phone: every slot of the collection grids is on screen without scrolling.
    int width = 1080;
    int height = 2340;
    double sampleSeconds = 60;  // the curve's step
};

struct EconomyResult {
    struct Purchase {
        double seconds;
        std::int32_t key;
        int level;  // 1: the object itself; above: the level reached
        int type;   // 1 projectile, 2 character
        int costType;
        std::int32_t cost;
        std::int64_t goldEarned;  // by then
    };
    struct Sample {
        double seconds;
        std::int64_t goldEarned;  // over the session so far
        std::int32_t gold, gems;
        int objects;
    };

    EconomyOptions options;
    double seconds = 0;
    int runs = 0;
    std::int32_t startGold = 0, startGems = 0, endGold = 0, endGems = 0;
    std::int64_t goldFromTokens = 0, goldFromDouble = 0, goldFromPacks = 0, goldSpent = 0;
    std::int64_t gemsFromAds = 0, gemsOther = 0, gemsSpent = 0, goldOther = 0;
    int rewardedAds = 0, interstitials = 0;
    int objects = 0, objectsTotal = 0, startObjects = 0, levels = 0;
    std::vector<Purchase> purchases;
    std::vector<Sample> samples;
    std::vector<std::string> failures;

    // Play time (seconds) to a milestone, or a negative number when the session did not reach it.
    double firstLevel = -1, firstCharacter = -1, firstProjectile = -1, halfContent = -1, allContent = -1;
    int runsToFirstLevel = -1;

    std::int64_t goldEarned() const { return goldFromTokens + goldFromDouble + goldFromPacks + goldOther; }
    // The books balance: what came in less what went out is what the record holds.
    bool Balances() const {
        return startGold + goldEarned() - goldSpent == endGold &&
               startGems + gemsFromAds + gemsOther - gemsSpent == endGems;
    }
};

EconomyResult RunEconomy(const EconomyOptions& options);

// The report's text: the figures of each session side by side.
std::string FormatEconomy(const std::vector<EconomyResult>& results);
// The purchases and the curve as CSV, for the plot.
std::string PurchasesCsv(const EconomyResult& r);
std::string SamplesCsv(const EconomyResult& r);
