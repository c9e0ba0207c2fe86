#include "game/automation/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/data/UserData.h"
#include "game/run/GLog.h"
#include "game/run/GameManager.h"
#include "game/run/MemoryPool.h"
#include "game/run/Obstacle.h"
#include "game/run/PlayerMovement.h"
#include "game/run/ScoreManager.h"
#include "game/run/Shoot.h"
#include "game/services/desktop/AdOverlay.h"
#include "game/ui/UIManager.h"

using namespace engine;

namespace {

constexpr float kThinkSeconds = 0.8f;  // a look at a screen before tapping it
constexpr float kFingerSpeed = 2.5f;   // screen widths per second, a quick but human drag
constexpr float kMargin = 0.12f;       // room kept beside a block in a gap

bool Shown(const GameObject* go) {
    return go && go->activeInHierarchy();
}

}  // namespace

AutoPlayer::AutoPlayer(int screenWidth, int screenHeight) : width_(screenWidth), height_(screenHeight) {}

GameManager* AutoPlayer::Manager() {
    // Kept while it lives on an active object, which is what a search would find first again.
    if (GameManager* gm = gm_.get(); gm && gm->gameObject().activeInHierarchy()) return gm;
    gm_ = FindObjectOfType<GameManager>();
    return gm_.get();
}

ScoreManager* AutoPlayer::Scores() {
    if (ScoreManager* s = score_.get(); s && s->gameObject().activeInHierarchy()) return s;
    score_ = FindObjectOfType<ScoreManager>();
    return score_.get();
}

void AutoPlayer::LookAtScene() {
    for (auto* list : {&obstacles_, &tokens_, &threeBullets_, &fasterShoots_}) list->clear();
    ForEachGameObject(
        false,
        [](GameObject& go, void* self) {
            auto& bot = *static_cast<AutoPlayer*>(self);
            const std::string& tag = go.tag();
            if (tag == "Obstacle")
                bot.obstacles_.push_back(&go);
            else if (tag == "Token")
                bot.tokens_.push_back(&go);
            else if (tag == "ThreeBullets")
                bot.threeBullets_.push_back(&go);
            else if (tag == "FasterShoot")
                bot.fasterShoots_.push_back(&go);
            return false;
        },
        this);
}

void AutoPlayer::Step(float dt, std::vector<InputEvent>& out) {
    ++stats_.frames;
    GameManager* gm = Manager();
    Track(gm);
    if (tapPending_) {
        out.push_back(InputEvent::Finger(InputEvent::Type::TouchUp, kFinger, tapAt_));
        tapPending_ = false;
        return;
    }
    if (wait_ > 0.f) wait_ -= dt;
    // An ad in front of everything: wait out its countdown, then close it as a player would.
    if (AdOverlay* ad = AdOverlay::Current()) {
        Release(out);
        // The screen behind it is looked at afresh once the ad is gone (its reward may still be coming).
        seenScreen_ = nullptr;
        if (ad->CountdownDone()) {
            GLog::Log("[AutoPlay] ad watched: close (frame " + std::to_string(stats_.frames) + ")");
            Tap(ad->closeButton, out);
        }
        return;
    }
    if (!gm) return;

    UIManager* ui = UIManager::Instance();
    GameObject* screen = nullptr;
    if (Shown(gm->startPanel)) screen = gm->startPanel;
    if (ui && Shown(ui->UI_Revive)) screen = ui->UI_Revive;
    if (ui && Shown(ui->UI_GameOver)) screen = ui->UI_GameOver;
    if (screen != seenScreen_) {
        seenScreen_ = screen;
        wait_ = kThinkSeconds;
        reviveTries_ = 0;
    }
    if (screen) {
        Release(out);
        if (wait_ > 0.f) return;
        wait_ = kThinkSeconds;  // one tap per look
        if (screen == gm->startPanel) {
            GLog::Log("[AutoPlay] start");
            TapAt({width_ * 0.5f, height_ * 0.4f}, out);
            runPending_ = true;
        } else if (screen == ui->UI_Revive) {
            // Each offer is tried once per showing (an ad may not come), then the bot gives up.
            GameObject* choice = nullptr;
            const char* const offers[] = {"Panel/Offers/btnFree", "Panel/Offers/btnGem", "Panel/btnNext"};
            const bool takes[] = {revives_.ad, revives_.gems, true};
            for (; !choice && reviveTries_ < 3; ++reviveTries_) {
                if (!takes[reviveTries_]) continue;
                Transform* t = screen->transform().Find(offers[reviveTries_]);
                auto* b = t ? t->gameObject().GetComponent<Button>() : nullptr;
                if (b && Shown(&b->gameObject()) && b->IsInteractable()) choice = &b->gameObject();
            }
            if (reviveTries_ >= 3) reviveTries_ = 2;  // from now on "No thanks"
            GLog::Log(std::string("[AutoPlay] revive screen: ") +
                      (choice ? choice->name() : "nothing to tap"));
            Tap(choice, out);
        } else {
            GLog::Log("[AutoPlay] game over: replay");
            Transform* replay = screen->transform().Find("Panel/Replay");
            Tap(replay ? &replay->gameObject() : nullptr, out);
            runPending_ = true;
        }
        return;
    }
    const bool playing = !gm->gameIsOver && gm->playerMovement && gm->playerMovement->isActiveAndEnabled();
    if (playing)
        Steer(*gm, dt, out);
    else
        Release(out);
}

void AutoPlayer::Track(GameManager* gm) {
    if (!gm) return;
    const bool over = gm->gameIsOver;
    if (over && !wasOver_) {
        ++stats_.deaths;
        ScoreManager* score = Scores();
        GLog::Log("[AutoPlay] death " + std::to_string(stats_.deaths) + " at score " +
                  std::to_string(score ? score->score : 0) + " (frame " + std::to_string(stats_.frames) +
                  ")");
    }
    wasOver_ = over;
    const bool playing = !over && gm->playerMovement && gm->playerMovement->isActiveAndEnabled();
    ScoreManager* score = Scores();
    if (playing && runPending_) {
        ++stats_.runs;
        runPending_ = false;
        // The same moment of every run: what a soak compares from run to run to find a leak.
        const Stats now = Collect();
        GLog::Log("[AutoPlay] run " + std::to_string(stats_.runs) +
                  " begins: objects=" + std::to_string(now.objects) +
                  " pooled=" + std::to_string(now.pooled) + " (frame " + std::to_string(stats_.frames) + ")");
        tokensBefore_ += lastTokens_;
        lastTokens_ = 0;
    }
    if (score && stats_.runs > 0) lastTokens_ = score->token;
}

void AutoPlayer::Tap(GameObject* target, std::vector<InputEvent>& out) {
    auto* rt = target ? target->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    const Rect r = rt->canvasRect();
    const float s = rt->canvasScale();
    TapAt({r.center().x * s + width_ * 0.5f, r.center().y * s + height_ * 0.5f}, out);
}

void AutoPlayer::TapAt(Vector2 p, std::vector<InputEvent>& out) {
    out.push_back(InputEvent::Finger(InputEvent::Type::TouchDown, kFinger, p));
    tapPending_ = true;
    tapAt_ = p;
}

void AutoPlayer::Release(std::vector<InputEvent>& out) {
    if (!fingerDown_) return;
    out.push_back(InputEvent::Finger(InputEvent::Type::TouchUp, kFinger, finger_));
    fingerDown_ = false;
}

void AutoPlayer::Steer(GameManager& gm, float dt, std::vector<InputEvent>& out) {
    const float w = static_cast<float>(width_);
    if (!fingerDown_) {
        // A fresh drag starts low in the middle; its first touch only takes hold.
        finger_ = {w * 0.5f, height_ * 0.25f};
        out.push_back(InputEvent::Finger(InputEvent::Type::TouchDown, kFinger, finger_));
        fingerDown_ = true;
        return;
    }
    PlayerMovement& move = *gm.playerMovement;
    const float x = move.transform().position().x;
    const float delta = ChooseTarget(gm) - x;
    if (std::fabs(delta) < 0.03f || move.speed <= 0.f || move.screenWidth <= 0) return;
    // The drag moves the character by (finger pixels) x gain x 40 / screen width.
    float px = delta * static_cast<float>(move.screenWidth) / (40.f * move.speed);
    const float limit = kFingerSpeed * w * std::max(dt, 1.f / 120.f);
    px = std::clamp(px, -limit, limit);
    const float next = finger_.x + px;
    if (next < w * 0.05f || next > w * 0.95f) {
        Release(out);  // out of room: lift and take hold again in the middle
        return;
    }
    finger_.x = next;
    out.push_back(InputEvent::Finger(InputEvent::Type::TouchMove, kFinger, finger_));
}

float AutoPlayer::ChooseTarget(GameManager& gm) {
    PlayerMovement& move = *gm.playerMovement;
    const float x = move.transform().position().x;
    float y = move.transform().position().y;
    const float band = move.mapWidth;
    float half = 0.4f;
    if (auto* c = move.gameObject().GetComponent<Collider2D>()) half = c->bounds().size().x * 0.5f;
    const Shoot* shoot = gm.playerShoot;
    // While the booster closes, the character sinks back to its place unbreakable and unable to fire;
    // once there a block already on it is a death. Plan for where it lands and for the blocks that
    // arrive before it can shoot again.
    const bool closing = shoot && shoot->isBooster && shoot->boosterEnd;
    const bool boosting = shoot && shoot->isBooster && !closing;
    float unarmed = 0.f;  // seconds until firing resumes
    if (closing) {
        y = std::min(y, shoot->originYPosition);
        unarmed = std::max(0.f, shoot->boosterStartTieme - shoot->boosterStartTimer);
    }

    LookAtScene();
    std::vector<Box>& blocks = blocks_;
    blocks.clear();
    const float pace = shoot && shoot->isBooster ? shoot->boosterSpeed : 1.f;  // the world's pace
    for (GameObject* go : obstacles_) {
        auto* collider = go->GetComponent<Collider2D>();
        auto* block = go->GetComponent<Obstacle>();
        if (!collider || !block) continue;
        const Bounds2D b = collider->bounds();
        blocks.push_back(
            {b.min.x, b.max.x, b.min.y, b.max.y, block->hp, block->movementSpeed * 0.02f * pace});
    }
    if (blocks.empty()) return std::clamp(0.f, -band, band);

    // Blocks level with the character: a sideways move must not run into them (while the booster
    // closes it still bursts what it touches, so it may cross them).
    float lo = -band, hi = band;
    for (const Box& b : blocks) {
        if (closing || b.maxY < y - half || b.minY > y + half) continue;
        if (b.maxX + half <= x) lo = std::max(lo, b.maxX + half + 0.02f);
        if (b.minX - half >= x) hi = std::min(hi, b.minX - half - 0.02f);
    }

    // Places worth standing: under a block's middle (its lane) or in the middle of a gap.
    std::vector<float>& spots = spots_;
    spots.clear();
    auto add = [&](float c) {
        if (c < lo || c > hi) return;
        for (float s : spots)
            if (std::fabs(s - c) < 0.1f) return;
        spots.push_back(c);
    };
    for (const Box& b : blocks) add((b.minX + b.maxX) * 0.5f);
    for (const Box& row : blocks) {
        if (row.minY <= y + half) continue;
        std::vector<std::pair<float, float>>& cover = cover_;
        cover.clear();
        for (const Box& b : blocks)
            if (std::fabs(b.minY - row.minY) < 0.3f)
                cover.emplace_back(b.minX - half - kMargin, b.maxX + half + kMargin);
        std::sort(cover.begin(), cover.end());
        float from = -band;
        for (const auto& [a, b] : cover) {
            if (a > from) add((from + std::min(a, band)) * 0.5f);
            from = std::max(from, b);
        }
        if (from < band) add((from + band) * 0.5f);
    }

    // Coins and power-ups coming down before the next blocks are worth a small detour.
    std::vector<float>& pickups = pickups_;
    pickups.clear();
    for (const auto* list : {&tokens_, &threeBullets_, &fasterShoots_}) {
        for (GameObject* go : *list) {
            const Vector3 p = go->transform().position();
            if (p.y > y && p.y < y + 5.f) {
                pickups.push_back(p.x);
                add(p.x);
            }
        }
    }

    // Each spot costs the shots its column of blocks needs; a block that would arrive before its shots
    // are fired costs far more. Ties go to the nearer spot.
    const float power =
        static_cast<float>(std::max(1, UserData::Instance() ? UserData::Instance()->mShootPower : 1));
    const float interval = shoot ? std::max(shoot->shootSpeed, 1.f / 60.f) : 0.2f;
    float best = x, bestCost = std::numeric_limits<float>::max();
    std::vector<const Box*>& column = column_;
    for (float spot : spots) {
        column.clear();
        for (const Box& b : blocks)
            if (b.minY > y - half && spot + half > b.minX && spot - half < b.maxX) column.push_back(&b);
        std::sort(column.begin(), column.end(), [](const Box* a, const Box* b) { return a->minY < b->minY; });
        float cost = std::fabs(spot - x) * 0.05f;
        float shots = 0.f;
        for (const Box* b : column) {
            if (b->minY <= y + half) {
                cost += boosting ? 0.f : 1e6f;  // already level with the character: it would touch
                continue;
            }
            shots += std::ceil(static_cast<float>(b->hp) / power);
            const float arrival = (b->minY - (y + half)) / std::max(b->fall, 0.1f);
            cost += shots;
            if (closing && arrival <= unarmed + interval) cost += 1e6f;  // on the character as it lands
            if (!boosting && unarmed + shots * interval > arrival) cost += 1000.f;
        }
        // Brushing past a block leaves no room for a growing character.
        for (const Box& b : blocks) {
            if (b.maxY < y - half || b.minY > y + 6.f) continue;
            const float edge = std::max(b.minX - (spot + half), (spot - half) - b.maxX);
            if (edge >= 0.f && edge < 0.35f) cost += 0.4f;
        }
        // A pickup is only worth it on a clear way.
        if (column.empty())
            for (float px : pickups)
                if (std::fabs(px - spot) < half) cost -= 0.5f;
        if (cost < bestCost) {
            bestCost = cost;
            best = spot;
        }
    }
    return best;
}

AutoPlayer::Stats AutoPlayer::Collect() const {
    Stats s = stats_;
    s.tokens = tokensBefore_ + lastTokens_;
    if (auto* score = FindObjectOfType<ScoreManager>()) s.score = score->score;
    if (auto* user = FindObjectOfType<UserData>()) {
        s.best = user->mBestScore;
        s.gold = user->mGold;
    }
    int objects = 0;
    ForEachGameObject(
        true,
        [](GameObject&, void* ctx) {
            ++*static_cast<int*>(ctx);
            return false;
        },
        &objects);
    s.objects = objects;
    int pooled = 0;
    if (auto* pool = FindObjectOfType<MemoryPool>(true)) {
        for (const auto& [source, bucket] : pool->m_mapPool) {
            if (!bucket) continue;
            for (const auto& copy : bucket->m_lstObject)
                if (copy) ++pooled;
        }
    }
    s.pooled = pooled;
    return s;
}

std::string AutoPlayer::Format(const Stats& s) {
    return "autoplay: runs=" + std::to_string(s.runs) + " deaths=" + std::to_string(s.deaths) +
           " best=" + std::to_string(s.best) + " score=" + std::to_string(s.score) +
           " tokens=" + std::to_string(s.tokens) + " gold=" + std::to_string(s.gold) +
           " frames=" + std::to_string(s.frames) + " objects=" + std::to_string(s.objects) +
           " pooled=" + std::to_string(s.pooled);
}
