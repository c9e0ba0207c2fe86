/*
 * Plays a whole session of the real game without a window, in fixed steps of simulated time, and
 * turns it into figures. RunEconomy builds the platform, the shopper that acts as the player's
 * finger, and the engine around them; after each tick the Ledger compares the player's record with
 * what it held a frame before and books the difference under what the shopper is doing. The ledger
 * writes straight into the EconomyResult, which the functions at the end turn into a table or CSV.
 */
#include "bench/economy/EconomySession.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "bench/economy/EconomyShopper.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Debug.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextCache.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/ScreenRuntime.h"
#include "game/automation/AutoPlayPlatform.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/ProcessState.h"
#include "game/services/desktop/DesktopServices.h"
#include "game/ui/UIManager.h"

using namespace engine;

namespace {

// Books every change of the record by its source, frame by frame.
class Ledger {
public:
    // Keeps references only, so the result and the shopper must outlive the ledger.
    Ledger(EconomyResult& r, const EconomyShopper& shopper) : r_(r), shopper_(shopper) {}

    // Expects to be called once after each tick, with the time at the end of that tick. Frames
    // outside the main scene are ignored, yet t still includes the boot's ticks.
    void Observe(double t) {
        if (SceneManager::GetActiveScene().name() != MainScene::kName) return;
        UserData* user = user_.get();
        // The record is searched for only while the reference yields null, not on each frame.
        if (!user) {
            user_ = FindObjectOfType<UserData>(true);
            user = user_.get();
            if (!user) return;
        }
        r_.seconds = t;
        // The baseline must be taken before the first Book, or the starting gold would count as
        // earned and the starting objects as bought.
        if (!started_) Start(*user);
        Book(*user);
        CountGameOvers();
        // The first sample falls on the first observed frame, the next ones on multiples of the
        // step. The mark moves by the step and not from t, so lateness does not add up: with 60, a
        // first sample at 3 s is followed by one at 60 s.
        if (t >= nextSample_) {
            r_.samples.push_back({t, r_.goldEarned(), user->mGold, user->mGem, r_.objects});
            nextSample_ += r_.options.sampleSeconds;
        }
    }

    // Needs the game and the shopper still alive. The closing sample is added whatever the step,
    // so the curve reaches the last observed frame.
    void Finish() {
        if (UserData* user = user_.get()) {
            r_.endGold = user->mGold;
            r_.endGems = user->mGem;
            r_.samples.push_back({r_.seconds, r_.goldEarned(), user->mGold, user->mGem, r_.objects});
        }
        r_.runs = shopper_.bot().Collect().runs;
        r_.rewardedAds = shopper_.rewardedAds();
        r_.interstitials = shopper_.interstitials();
        r_.failures = shopper_.failures();
    }

private:
    void Start(UserData& user) {
        started_ = true;
        r_.startGold = gold_ = user.mGold;
        r_.startGems = gems_ = user.mGem;
        // What is already unlocked here is remembered as owned, so Book does not report it as a
        // purchase.
        for (const auto& [key, e] : user.dicHasObjectInfo) {
            owned_[key] = {e.mUnLock, e.mLevel};
            if (e.mUnLock) ++r_.objects;
        }
        r_.startObjects = r_.objects;
        r_.objectsTotal = static_cast<int>(TableDataMgr::_DatObject.mArrayData.size());
    }

    // Works on the net change since the previous frame: a gain and an expense within one frame
    // would show only as their difference. Each change goes to exactly one bucket, which is what
    // lets EconomyResult::Balances hold.
    void Book(UserData& user) {
        using Doing = EconomyShopper::Doing;
        const Doing doing = shopper_.doing();
        // Widened before subtracting, so the difference of two 32-bit balances cannot overflow.
        const std::int64_t dGold = std::int64_t{user.mGold} - gold_;
        const std::int64_t dGems = std::int64_t{user.mGem} - gems_;
        gold_ = user.mGold;
        gems_ = user.mGem;
        // The change is negative here, so subtracting it raises the total: a drop of 500 adds 500
        // to goldSpent.
        if (dGold < 0) r_.goldSpent -= dGold;
        if (dGold > 0) {
            if (doing == Doing::Play)
                r_.goldFromTokens += dGold;
            else if (doing == Doing::Gold2x)
                r_.goldFromDouble += dGold;
            else if (doing == Doing::GoldPack)
                r_.goldFromPacks += dGold;
            else
                r_.goldOther += dGold;
        }
        if (dGems < 0) r_.gemsSpent -= dGems;
        if (dGems > 0)
            (doing == Doing::FreeGems || doing == Doing::ShopAd ? r_.gemsFromAds : r_.gemsOther) += dGems;

        for (const auto& [key, e] : user.dicHasObjectInfo) {
            // An object with no state yet gets a locked one at level 0, so an entry that first
            // appears unlocked still counts as bought.
            State& was = owned_[key];
            const TData_Object* record = TableDataMgr::_DatObject.GetData(key);
            if (e.mUnLock && !was.unlocked && record) {
                ++r_.objects;
                // The price comes from the table, not from the change in the balance; for an
                // ad-priced object it is a number of ads.
                Bought(*record, 1, record->cost_type, record->cost_qty);
                if (record->type == 2 && r_.firstCharacter < 0) r_.firstCharacter = r_.seconds;
                if (record->type == 1 && r_.firstProjectile < 0) r_.firstProjectile = r_.seconds;
                // Doubling avoids rounding a half down: of 15 objects, the 8th reaches it.
                // Starting objects count too.
                if (r_.halfContent < 0 && r_.objects * 2 >= r_.objectsTotal) r_.halfContent = r_.seconds;
                if (r_.allContent < 0 && r_.objects >= r_.objectsTotal) r_.allContent = r_.seconds;
            }
            // Only an object already unlocked a frame ago can gain levels; the level it has when
            // it is unlocked is just its baseline.
            if (e.mUnLock && was.unlocked && e.mLevel > was.level && record) {
                // A jump of several levels is split into one purchase each: from 2 to 4 books
                // levels 3 and 4, each at its own row's price.
                for (int level = was.level + 1; level <= e.mLevel; ++level) {
                    const auto* row = TableDataMgr::_DatObjectEnchant.GetData(
                        record->enchant_cost_type, static_cast<std::uint8_t>(level), record->type);
                    Bought(*record, level, row ? row->cost_type : 0, row ? row->cost_qty : 0);
                    ++r_.levels;
                }
                if (r_.firstLevel < 0) {
                    r_.firstLevel = r_.seconds;
                    // Game overs are counted after Book, so this holds those seen up to the
                    // previous frame.
                    r_.runsToFirstLevel = gameOvers_;
                }
            }
            was = {e.mUnLock, e.mLevel};
        }
    }

    // Gold is booked before the objects, so the goldEarned stored here already includes this
    // frame's income.
    void Bought(const TData_Object& record, int level, int costType, std::int32_t cost) {
        r_.purchases.push_back({r_.seconds, record.key, level, record.type, costType, cost, r_.goldEarned()});
    }

    // The screen stays up for many frames, so only the change from hidden to shown is counted.
    void CountGameOvers() {
        UIManager* ui = UIManager::Instance();
        const bool shown = ui && ui->UI_GameOver && ui->UI_GameOver->activeInHierarchy();
        if (shown && !gameOver_) ++gameOvers_;
        gameOver_ = shown;
    }

    // An object as it was at the end of the last Book.
    struct State {
        bool unlocked = false;
        int level = 0;
    };
    EconomyResult& r_;
    const EconomyShopper& shopper_;
    ObjectRef<UserData> user_;
    bool started_ = false;
    // Balances at the last Book, against which the next change is measured.
    std::int32_t gold_ = 0, gems_ = 0;
    std::map<std::int32_t, State> owned_;
    double nextSample_ = 0;
    bool gameOver_ = false;
    int gameOvers_ = 0;
};

// A negative time marks a milestone that was missed. 90 s reads "1.5 min" and 5400 s "1.5 h".
std::string Time(double seconds) {
    if (seconds < 0) return "not reached";
    if (seconds < 3600) return fmt::format("{:.1f} min", seconds / 60);
    return fmt::format("{:.1f} h", seconds / 3600);
}

}  // namespace

EconomyResult RunEconomy(const EconomyOptions& options) {
    EconomyResult result;
    result.options = options;
    ResetProcessState();
    {
        // The inner block destroys the engine, services and platform before the shared caches are
        // cleared below.
        HeadlessPlatform platform;
        platform.setScreen(options.width, options.height, 440);
        platform.setSystemLanguage(SystemLanguage::English);
        platform.clockFollowsTicks = true;
        platform.setAppVersion(SKORBIT_VERSION);
        EconomyShopper shopper(options.width, options.height, options.watchAds);
        // The engine is given this wrapper and not the bare platform, so the shopper's input can
        // reach the game.
        AutoPlayPlatform fingers(platform, shopper);
        Engine engine(fingers);
        ScreenRuntime screen(engine);
        // The shopper has to exist before the engine, so it gets the UI afterwards, but still
        // before the first tick.
        shopper.setUi(&screen.ui());
        DesktopServices::Options services;  // as the executable's defaults: ads fill, signed in as "local"
        services.seed = options.seed;
        DesktopServices desktop(engine, services);
        // The game's random numbers and the desktop services take the same seed, set before the
        // first scene loads.
        Random::InitState(options.seed);
        SceneManager::LoadScene(BootScene::Register());

        Ledger ledger(result, shopper);
        constexpr float kStep = 1.f / 60.f;
        // Rounded down, and the float step is a hair above 1/60: 60 minutes give 215999 frames,
        // not 216000.
        const auto frames = static_cast<std::int64_t>(options.minutes * 60.0 / kStep);
        for (std::int64_t i = 1; i <= frames; ++i) {
            engine.Tick(kStep);
            // Time is the frame number times the step, not a running sum, so rounding errors do
            // not build up over a long session.
            ledger.Observe(static_cast<double>(i) * kStep);
        }
        // Must stay inside the block: it reads the live record and the shopper.
        ledger.Finish();
    }
    SpriteAtlas::ClearCache();
    Graphics::textCache().Clear();
    return result;
}

std::string FormatEconomy(const std::vector<EconomyResult>& results) {
    if (results.empty()) return {};
    // The heading takes seed, length and screen size from the first session alone, so it fits only
    // results that share them.
    const EconomyResult& first = results.front();
    std::string out =
        fmt::format("economy: seed {}, {:.0f} min of play a session, {}x{}, a new player\n",
                    first.options.seed, first.options.minutes, first.options.width, first.options.height);
    // Adds one line of the table, calling cell once per session; the fixed widths keep the columns
    // aligned.
    auto row = [&](const std::string& label, auto cell) {
        out += fmt::format("  {:<34}", label);
        for (const EconomyResult& r : results) out += fmt::format("{:>22}", cell(r));
        out += "\n";
    };
    // Scales by the time observed, not the time asked for: 120 gold in 90 s is 80 a minute. A
    // session that never reached the main scene gives 0.
    auto perMinute = [](const EconomyResult& r, double v) {
        return r.seconds > 0 ? v * 60 / r.seconds : 0.0;
    };
    row("", [](const EconomyResult& r) {
        return std::string(r.options.watchAds ? "with free ads" : "without ads");
    });
    row("runs", [](const EconomyResult& r) { return fmt::format("{}", r.runs); });
    row("gold per run", [](const EconomyResult& r) {
        // Gold from packs is left out, since it was paid for in gems; a session without runs shows
        // 0.
        return fmt::format("{:.1f}", r.runs ? double(r.goldFromTokens + r.goldFromDouble) / r.runs : 0.0);
    });
    row("gold per minute of play", [&](const EconomyResult& r) {
        return fmt::format("{:.1f}", perMinute(r, double(r.goldFromTokens + r.goldFromDouble)));
    });
    row("  from tokens", [](const EconomyResult& r) { return fmt::format("{}", r.goldFromTokens); });
    row("  from gold x2", [](const EconomyResult& r) { return fmt::format("{}", r.goldFromDouble); });
    row("gems from ads", [](const EconomyResult& r) { return fmt::format("{}", r.gemsFromAds); });
    row("  per minute of play",
        [&](const EconomyResult& r) { return fmt::format("{:.1f}", perMinute(r, double(r.gemsFromAds))); });
    row("gold from gold packs (gems)",
        [](const EconomyResult& r) { return fmt::format("{}", r.goldFromPacks); });
    row("rewarded ads, interstitials",
        [](const EconomyResult& r) { return fmt::format("{}, {}", r.rewardedAds, r.interstitials); });
    row("gold, gems spent",
        [](const EconomyResult& r) { return fmt::format("{}, {}", r.goldSpent, r.gemsSpent); });
    row("gold, gems at the end",
        [](const EconomyResult& r) { return fmt::format("{}, {}", r.endGold, r.endGems); });
    row("levels bought", [](const EconomyResult& r) { return fmt::format("{}", r.levels); });
    row("objects owned",
        [](const EconomyResult& r) { return fmt::format("{} of {}", r.objects, r.objectsTotal); });
    row("first level", [](const EconomyResult& r) {
        return r.firstLevel < 0 ? Time(-1)
                                : fmt::format("{} (game over {})", Time(r.firstLevel), r.runsToFirstLevel);
    });
    row("first character bought", [](const EconomyResult& r) { return Time(r.firstCharacter); });
    row("first projectile bought", [](const EconomyResult& r) { return Time(r.firstProjectile); });
    row("half of the objects", [](const EconomyResult& r) { return Time(r.halfContent); });
    row("every object", [](const EconomyResult& r) { return Time(r.allContent); });
    // Notes follow the table only for sessions with something to report: books that do not add up,
    // income with no known source, or the shopper's failures.
    for (const EconomyResult& r : results) {
        if (!r.Balances())
            out += fmt::format("  the books of the session {} do not balance\n",
                               r.options.watchAds ? "with ads" : "without ads");
        if (r.goldOther || r.gemsOther)
            out += fmt::format("  unexplained: {} gold, {} gems\n", r.goldOther, r.gemsOther);
        for (const std::string& f : r.failures) out += "  " + f + "\n";
    }
    return out;
}

// Type comes before level here, unlike in the Purchase struct, so the heading and the arguments
// must be changed together.
std::string PurchasesCsv(const EconomyResult& r) {
    std::string out = "seconds,key,type,level,cost_type,cost,gold_earned\n";
    for (const auto& p : r.purchases)
        out += fmt::format("{:.1f},{},{},{},{},{},{}\n", p.seconds, p.key, p.type, p.level, p.costType,
                           p.cost, p.goldEarned);
    return out;
}

// Rows keep the order in which the ledger took them, so time never runs backwards; the last row is
// the closing sample.
std::string SamplesCsv(const EconomyResult& r) {
    std::string out = "seconds,gold_earned,gold,gems,objects\n";
    for (const auto& s : r.samples)
        out += fmt::format("{:.1f},{},{},{},{}\n", s.seconds, s.goldEarned, s.gold, s.gems, s.objects);
    return out;
}
