// The buff row under the score in the real main scene: an icon per running buff whose ring empties with
// the buff's time left, restarting with a second pickup, gone when the buff ends.
#include <gtest/gtest.h>

#include <memory>

#include "GameHarness.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerMovement.h"
#include "game/run/PowerUp.h"
#include "game/run/Shoot.h"
#include "game/ui/BuffIcons.h"

using namespace engine;
using Kind = PowerUp::PowerupType;

namespace {

class BuffRow : public ::testing::Test {
protected:
    void SetUp() override {
        h = std::make_unique<GameHarness>();
        h->Boot();
        h->Tap(h->gm().startPanel);
        ASSERT_TRUE(h->RunUntil([&] { return h->gm().playerMovement->isActiveAndEnabled(); }, 8.f));
        // Nothing falling reaches the character: the only buffs are the ones a test gives.
        h->gm().player->GetComponent<Collider2D>()->setEnabled(false);
        row = FindObjectOfType<BuffIcons>();
        ASSERT_TRUE(row);
        ASSERT_EQ(row->slots.size(), 9u);
    }
    const BuffIcons::Slot& Slot(Kind k) const { return row->slots[static_cast<size_t>(k)]; }
    bool Shown(Kind k) const { return Slot(k).root->activeInHierarchy(); }
    float Ring(Kind k) const { return Slot(k).ring->fillAmount; }
    Shoot& shoot() const { return *h->gm().playerShoot; }

    std::unique_ptr<GameHarness> h;
    BuffIcons* row = nullptr;
};

TEST_F(BuffRow, TheRingEmptiesWithTheTimeLeftAndRestartsWithAnotherPickup) {
    for (int k = 0; k < 9; ++k) EXPECT_FALSE(Shown(static_cast<Kind>(k)));
    shoot().ThreeBullets(4.f);
    h->Tick();
    ASSERT_TRUE(Shown(Kind::ThreeBullet));
    EXPECT_NEAR(Ring(Kind::ThreeBullet), 1.f, 0.01f);
    h->Run(1.f);
    EXPECT_NEAR(Ring(Kind::ThreeBullet), 0.75f, 0.02f);
    shoot().ThreeBullets(4.f);  // again: the buff's time starts over, and the ring with it
    h->Tick();
    EXPECT_NEAR(Ring(Kind::ThreeBullet), 1.f, 0.01f);
    h->Run(3.f);
    EXPECT_NEAR(Ring(Kind::ThreeBullet), 0.25f, 0.02f);
    h->Run(1.1f);
    EXPECT_FALSE(Shown(Kind::ThreeBullet));
    EXPECT_FALSE(shoot().threeBullets);
}

TEST_F(BuffRow, EachKindShowsItsOwnIcon) {
    struct Case {
        Kind kind;
        void (Shoot::*pickup)(float);
    } cases[] = {
        {Kind::ThreeBullet, &Shoot::ThreeBullets},
        {Kind::FesterShoot, &Shoot::FasterShoot},
        {Kind::PowerUp, &Shoot::PowerUp},
        {Kind::Bigger, &Shoot::Bigger},
        {Kind::Bomb, &Shoot::Bomb},
        {Kind::magnatic, &Shoot::Magnatic},
        {Kind::Booster, &Shoot::Booster},
        {Kind::SuperBooster, &Shoot::SuperBooster},
    };
    for (const auto& c : cases) {
        (shoot().*c.pickup)(2.f);
        h->Tick();
        for (int k = 0; k < 9; ++k)
            EXPECT_EQ(Shown(static_cast<Kind>(k)), static_cast<Kind>(k) == c.kind)
                << "pickup " << static_cast<int>(c.kind) << ", slot " << k;
        h->Run(c.kind == Kind::Booster || c.kind == Kind::SuperBooster ? 4.f : 2.2f);  // boosters close
    }
    // Shrinking after growing ends the growth instead (no buff of either kind runs).
    shoot().Bigger(3.f);
    h->Tick();
    shoot().Smaller(3.f);
    h->Tick();
    EXPECT_FALSE(Shown(Kind::Bigger));
    EXPECT_FALSE(Shown(Kind::Smaller));
}

TEST_F(BuffRow, PausedTheRowHidesAndComesBackWhereItWas) {
    shoot().Magnatic(4.f);
    h->Run(2.f);
    const float before = Ring(Kind::magnatic);
    h->gm().PauseButton();
    h->Run(1.f);
    EXPECT_FALSE(Shown(Kind::magnatic)) << "the row goes with the score";
    h->gm().ResumeButton();
    h->Tick();
    EXPECT_TRUE(Shown(Kind::magnatic));
    EXPECT_NEAR(Ring(Kind::magnatic), before, 0.01f) << "paused time is not the buff's";
}

TEST_F(BuffRow, AReplayClearsTheRowThoughTheOldEndCallsAreStillPending) {
    shoot().ThreeBullets(10.f);
    shoot().Bomb(10.f);
    h->Tick();
    ASSERT_TRUE(Shown(Kind::ThreeBullet));
    shoot().BuffInit();  // as a replay does: the flags go, the end calls stay
    h->Tick();
    EXPECT_TRUE(shoot().IsInvoking("OneBullet"));
    EXPECT_FALSE(Shown(Kind::ThreeBullet));
    EXPECT_FALSE(Shown(Kind::Bomb));
}

}  // namespace
