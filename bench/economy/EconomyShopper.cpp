/*
 * Shares one simulated finger between the autoplay bot and a queue of shopping steps. Step serves
 * a pending touch-up first, then an ad on screen, then a running trip, and only then the bot. A
 * trip is a loop: Plan reads the screens and the player's record and queues a few steps, RunTrip
 * carries out the front one, and an empty queue brings Plan back until it ends the trip. Purchases
 * are planned one at a time, so each choice sees what the last one left. A step that cannot be
 * done goes through Fail, which records it and drops the rest of the queue.
 */
#include "bench/economy/EconomyShopper.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/automation/ScriptRunner.h"
#include "game/data/UserData.h"
#include "game/run/GLog.h"
#include "game/run/GameManager.h"
#include "game/services/desktop/AdOverlay.h"
#include "game/ui/MainUI.h"
#include "game/ui/UIManager.h"

using namespace engine;

namespace {

constexpr float kLook = 0.8f;      // a look at a screen before the first tap on it
constexpr float kSettle = 0.35f;   // after each tap, as a person takes
constexpr float kAdAppears = 8.f;  // an ad the stand-in does not show by then is not coming
constexpr float kHomeLoads = 15.f;
// Counts the plans that get as far as the policy's choice, not single taps; closing a popup is
// free. Plan number 201 of a visit fails it.
constexpr int kActionsPerTrip = 200;

bool Shown(const GameObject* go) {
    return go && go->activeInHierarchy();
}

// The button a press at this object reaches: the nearest enabled one from it upward.
Button* PressTarget(GameObject* hit) {
    // The object hit may be a label or icon inside the button, hence the climb. A disabled button
    // is passed over, so an enabled one further up can take the press; a null hit gives null.
    for (GameObject* o = hit; o;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        if (auto* b = o->GetComponent<Button>(); b && b->isActiveAndEnabled()) return b;
    return nullptr;
}

GameManager* Manager() {
    return FindObjectOfType<GameManager>();
}

// Both are needed: the start panel shows the home screen is up, and Plan fails the visit when
// there is no UIManager.
bool AtHome() {
    GameManager* gm = Manager();
    return gm && Shown(gm->startPanel) && UIManager::Instance();
}

// Type 2 is the character screen and 1 the projectile screen; any other value means the shop.
// OpenScreen picks its tab by the same rule, so the two must change together.
GameObject* ScreenOf(std::uint8_t type) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return nullptr;
    return type == 2 ? ui->UI_Character : type == 1 ? ui->UI_Projectile : ui->UI_Shop;
}

}  // namespace

EconomyShopper::EconomyShopper(int screenWidth, int screenHeight, bool watchAds)
    : width_(screenWidth), height_(screenHeight), policy_(watchAds), bot_(screenWidth, screenHeight) {
    // Gems are kept for the collection: the bot revives for an ad (when it watches them), never for gems.
    bot_.setRevives({watchAds, false});
}

void EconomyShopper::Step(float dt, std::vector<InputEvent>& out) {
    // Comes before the ad check, so a press that brings up an ad is still released on the
    // following step. Nothing else is sent in that step.
    if (tapUp_) {
        out.push_back(InputEvent::Finger(InputEvent::Type::TouchUp, kFinger, tapAt_));
        tapUp_ = false;
        return;
    }
    // An ad in front of everything: the bot watches it out and closes it.
    if (AdOverlay* ad = AdOverlay::Current()) {
        // Counts an ad once, on the first step that sees it, however many steps it stays up.
        if (!adShown_) {
            ++(ad->rewarded ? rewardedAds_ : interstitials_);
            GLog::Log(std::string("[Economy] ad ") + (ad->rewarded ? "rewarded " : "interstitial ") +
                      ad->unit);
        }
        adShown_ = true;
        // Remembered here because the end of an ad is noticed only when there is no current ad
        // left to ask.
        adRewarded_ = ad->rewarded;
        bot_.Step(dt, out);
        return;
    }
    if (adShown_) {
        adShown_ = false;
        // Only a rewarded ad answers a request; an interstitial comes by itself at a game over.
        if (adRewarded_) adDone_ = true;
    }
    // The bot is not stepped during a trip except to watch an ad, so the two never tap against
    // each other.
    if (trip_) {
        RunTrip(dt, out);
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (ui && Shown(ui->UI_GameOver)) {
        // One trip for each game over: the screen is still up when a trip ends there, and without
        // this flag the next step would begin another instead of letting the bot replay.
        if (!gameOverSeen_) {
            gameOverSeen_ = true;
            BeginTrip();
            return;
        }
    } else {
        gameOverSeen_ = false;
    }
    bot_.Step(dt, out);
}

void EconomyShopper::BeginTrip() {
    trip_ = true;
    atGameOver_ = true;
    doubleTried_ = false;
    tripActions_ = 0;
    lastAction_ = {};
    ops_.clear();
    wait_ = kLook;
}

void EconomyShopper::EndTrip() {
    trip_ = false;
    recovering_ = false;
    ops_.clear();
    doing_ = Doing::Play;
}

void EconomyShopper::Fail(const std::string& why) {
    const std::string line = fmt::format("[Economy] {} (while doing {})", why, lastAction_.Describe());
    GLog::Log(line);
    failures_.push_back(line);
    // Also destroys the step being run, so callers must return without touching it again.
    ops_.clear();
    // Back to a known place: the popups and screens closed where that is possible, then the bot goes
    // on. A failure on the way back ends the visit as it stands.
    if (recovering_ || atGameOver_) {
        EndTrip();
        return;
    }
    // Stays set until EndTrip. Plan meanwhile takes an empty action instead of asking the policy,
    // so nothing more is bought on this visit.
    recovering_ = true;
}

void EconomyShopper::RunTrip(float dt, std::vector<InputEvent>& out) {
    if (wait_ > 0.f) {
        wait_ -= dt;
        return;
    }
    while (trip_ && ops_.empty()) Plan();
    // The planning above may have ended the trip, and then the queue is empty and has no front.
    if (!trip_) return;
    Op& op = ops_.front();
    opElapsed_ += dt;
    switch (op.kind) {
        case Op::Kind::Tap:
            // A failed Tap has already cleared the queue, so op no longer refers to a live step
            // here.
            if (!Tap(op.name, out)) return;
            ops_.pop_front();
            opElapsed_ = 0.f;
            wait_ = kSettle;
            return;
        case Op::Kind::Wait:
            // Read before the pop, which destroys op.
            wait_ = op.seconds;
            ops_.pop_front();
            opElapsed_ = 0.f;
            return;
        case Op::Kind::AwaitAd:
            // The clock stands still while an ad is up, because Step returns before it gets here.
            // The limit of 8 seconds therefore covers the wait for an ad to appear, not its
            // length.
            if (adDone_) {
                adDone_ = false;
                ops_.pop_front();
                opElapsed_ = 0.f;
                wait_ = 0.5f;  // the reward arrives with the ad's close
            } else if (opElapsed_ > kAdAppears) {
                Fail("no ad came");
            }
            return;
        case Op::Kind::AwaitHome:
            if (AtHome()) {
                ops_.pop_front();
                opElapsed_ = 0.f;
                wait_ = kLook;
            } else if (opElapsed_ > kHomeLoads) {
                Fail("the home screen did not come");
            }
            return;
    }
}

// Takes in the ad times as well as gold, gems and owned objects, so a watched ad counts as a
// change even if the balance stays the same.
std::string EconomyShopper::Fingerprint() const {
    UserData* user = FindObjectOfType<UserData>(true);
    if (!user) return {};
    std::string f = fmt::format("{} {} {}", user->mGold, user->mGem, user->mLastWatchingFreeAds);
    for (const auto& [key, e] : user->dicHasObjectInfo)
        f += fmt::format(" {}:{}{}{}{}:{}", key, e.mLevel, e.mRemainAds, e.mUnLock, e.mEquip,
                         e.mLastWatchingAds);
    return f + fmt::format(" {}", MainUI::sLastWatchingAds);
}

void EconomyShopper::Plan() {
    UserData* user = FindObjectOfType<UserData>(true);
    UIManager* ui = UIManager::Instance();
    if (!user || !ui) {
        Fail("no record or no screens");
        return;
    }
    const std::int64_t now = Application::utcNowTicks();
    if (atGameOver_) {
        if (policy_.watchAds() && !doubleTried_) {
            // Set before the offer is looked for, so it is tried once per trip whether or not the
            // button is there.
            doubleTried_ = true;
            Transform* offer =
                ui->UI_GameOver ? ui->UI_GameOver->transform().Find("Panel/btnGold2x") : nullptr;
            if (offer && Shown(&offer->gameObject())) {
                // Holds through the ad and the short wait after it, until the next plan, so gold
                // that arrives late is still put down to the doubling.
                doing_ = Doing::Gold2x;
                ops_.push_back({Op::Kind::Tap, "UI_GameOver/btnGold2x", 0.f});
                ops_.push_back({Op::Kind::AwaitAd, {}, 0.f});
                return;
            }
        }
        doing_ = Doing::Play;
        // Asks only whether the way home is worth it. The action is not queued; it is chosen
        // afresh once home.
        if (policy_.Next(*user, now, MainUI::sLastWatchingAds).kind == EconomyAction::Kind::None) {
            EndTrip();  // nothing to do at home: the bot replays
            return;
        }
        // Cleared before the tap: from here on a failure leads to recovery instead of ending the
        // trip at once.
        atGameOver_ = false;
        ops_.push_back({Op::Kind::Tap, "UI_GameOver/Home", 0.f});
        ops_.push_back({Op::Kind::AwaitHome, {}, 0.f});
        return;
    }

    // A popup left open (an offer whose ad did not come) is closed first.
    if (Shown(ui->PopupUI_Purchase)) {
        ops_.push_back({Op::Kind::Tap, "PopupUI_Purchase/Close", 0.f});
        return;
    }
    if (Shown(ui->PopupUI_Confirm)) {
        ops_.push_back({Op::Kind::Tap, "PopupUI_Confirm/Close", 0.f});
        return;
    }
    const EconomyAction a =
        recovering_ ? EconomyAction{} : policy_.Next(*user, now, MainUI::sLastWatchingAds);
    const std::string print = Fingerprint();
    // Compares the record now with the one taken before the previous action. If an upgrade was
    // tapped at 900 gold and the same upgrade comes up again with 900 gold and all else equal, it
    // did nothing and would repeat forever. At 400 gold the prints differ and a second level is
    // bought.
    if (a.kind != EconomyAction::Kind::None && a == lastAction_ && print == lastPrint_) {
        Fail(a.Describe() + " changed nothing");
        return;
    }
    if (++tripActions_ > kActionsPerTrip) {
        Fail("too many steps in one visit home");
        return;
    }
    lastAction_ = a;
    lastPrint_ = print;
    if (a.kind == EconomyAction::Kind::None) {
        doing_ = Doing::Play;
        // Every screen closed, so the start panel takes the bot's tap.
        const bool open = Shown(ui->UI_Character) || Shown(ui->UI_Projectile) || Shown(ui->UI_Shop);
        // Closing takes two plans: this one taps the tab and waits, the next finds no screen open
        // and ends the trip.
        if (open) {
            ops_.push_back({Op::Kind::Tap, "Bottom/Home", 0.f});
            ops_.push_back({Op::Kind::Wait, {}, 0.1f});
        }
        if (!open) EndTrip();
        return;
    }
    PlanAction(a);
}

void EconomyShopper::OpenScreen(std::uint8_t type) {
    // With the screen already open nothing is queued, so the slot tap comes first.
    if (Shown(ScreenOf(type))) return;
    ops_.push_back({Op::Kind::Tap,
                    type == 2   ? "Bottom/Character"
                    : type == 1 ? "Bottom/Egg"
                                : "Bottom/Shop",
                    0.f});
    ops_.push_back({Op::Kind::Wait, {}, kLook});
}

void EconomyShopper::PlanAction(const EconomyAction& a) {
    using Kind = EconomyAction::Kind;
    const std::string slot = fmt::format("slot_{}/btnSlot", a.key);
    switch (a.kind) {
        case Kind::None:
            return;
        case Kind::FreeGems:
            doing_ = Doing::FreeGems;
            ops_.push_back({Op::Kind::Tap, "Bottom/Ads", 0.f});
            ops_.push_back({Op::Kind::Tap, "adsPopup/Ads", 0.f});
            ops_.push_back({Op::Kind::AwaitAd, {}, 0.f});
            return;
        case Kind::ShopAd:
            doing_ = Doing::ShopAd;
            OpenScreen(0);
            ops_.push_back({Op::Kind::Tap, slot, 0.f});
            ops_.push_back({Op::Kind::Tap, "PopupUI_Confirm/btnPurchase", 0.f});
            ops_.push_back({Op::Kind::AwaitAd, {}, 0.f});
            return;
        case Kind::GoldPack:
            doing_ = Doing::GoldPack;
            OpenScreen(0);
            ops_.push_back({Op::Kind::Tap, slot, 0.f});
            ops_.push_back({Op::Kind::Tap, "PopupUI_Confirm/btnPurchase", 0.f});
            return;
        case Kind::Equip:
            doing_ = Doing::Buying;
            OpenScreen(a.type);
            ops_.push_back({Op::Kind::Tap, slot, 0.f});
            return;
        case Kind::Object:
            doing_ = Doing::Buying;
            OpenScreen(a.type);
            ops_.push_back({Op::Kind::Tap, slot, 0.f});
            ops_.push_back({Op::Kind::Tap, "PopupUI_Purchase/btnPurchase", 0.f});
            // Cost type 3 is paid with an ad, so the step is finished only when a rewarded ad has
            // closed.
            if (a.costType == 3) ops_.push_back({Op::Kind::AwaitAd, {}, 0.f});
            return;
        case Kind::Level:
            doing_ = Doing::Buying;
            OpenScreen(a.type);
            ops_.push_back({Op::Kind::Tap, "btnUpgrade", 0.f});
            if (a.costType == 3) ops_.push_back({Op::Kind::AwaitAd, {}, 0.f});
            return;
    }
}

bool EconomyShopper::Tap(const std::string& name, std::vector<InputEvent>& out) {
    std::vector<Button*> matches;
    ForEachGameObject(
        false,
        [](GameObject& go, void* ctx) {
            auto* b = go.GetComponent<Button>();
            if (b && b->isActiveAndEnabled()) static_cast<std::vector<Button*>*>(ctx)->push_back(b);
            return false;
        },
        &matches);
    std::erase_if(matches, [&](Button* b) {
        return !ScriptRunner::Matches(ScriptRunner::PathOf(b->gameObject()), name);
    });
    // A name must fit exactly one enabled button; none or several is a failure rather than a
    // guess.
    if (matches.size() != 1) {
        Fail(fmt::format("{} buttons named {}", matches.size(), name));
        return false;
    }
    Button* b = matches.front();
    auto* rt = b->gameObject().GetComponent<RectTransform>();
    const Rect r = rt->canvasRect();
    const float s = rt->canvasScale();
    // The canvas rect is measured from the middle of the screen in canvas units. On a screen 540
    // wide with a scale of 0.5, a centre at x = 100 lands on pixel 100 * 0.5 + 270 = 320.
    const Vector2 at{r.center().x * s + width_ * 0.5f, r.center().y * s + height_ * 0.5f};
    // A popup lying over the button makes the hit test end at another target. Without a UI system
    // set, this check is left out.
    if (ui_ && PressTarget(ui_->Raycast(at)) != b) {
        Fail(name + " cannot be reached");
        return false;
    }
    if (!b->IsInteractable()) {
        Fail(name + " is not interactable");
        return false;
    }
    // A rewarded ad watched during the run, for a revive, leaves the flag set, and AwaitAd would
    // take it for the answer to this tap.
    adDone_ = false;  // an ad that answers this tap comes after it
    out.push_back(InputEvent::Finger(InputEvent::Type::TouchDown, kFinger, at));
    tapUp_ = true;
    tapAt_ = at;
    return true;
}
