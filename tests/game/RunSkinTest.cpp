// The player's looks from the record's equipped objects, and upgrades reaching the firing.
#include <gtest/gtest.h>

#include <string>

#include "RunWorld.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/GUtil.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerSkin.h"
#include "game/run/Shoot.h"

using namespace engine;

namespace {

// Reads the real tables, gives the user record its base objects and notes the icon names of the
// equipped ones. The tests then load a run and compare the player's look and bullet with those
// names.
class RunSkinTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(std::string(SKORBIT_SOURCE_DIR) + "/assets");
        TableDataMgr::Instance()->Load();
        UserData::Instance()->AddBaseObject();
        for (const auto& [key, info] : UserData::Instance()->dicHasObjectInfo) {
            const TData_Object* rec = TableDataMgr::_DatObject.GetData(key);
            // Entries that are not equipped or have no table record are skipped. Type 1 names the
            // projectile and other types the character; if several of a kind were equipped, the
            // last one visited would win.
            if (!info.mEquip || !rec) continue;
            (rec->type == 1 ? projectileIcon : characterIcon) = rec->icon_resource;
        }
    }
    // The tables are static and outlive the fixture, so they are emptied to keep later tests from
    // seeing them.
    void TearDown() override {
        TableDataMgr::_DatText = {};
        TableDataMgr::_DatObject = {};
        TableDataMgr::_DatObjectEnchant = {};
        TableDataMgr::_DatShop = {};
    }

    RunWorld world;
    std::string characterIcon, projectileIcon;
};

TEST_F(RunSkinTest, EquippedObjectsGiveTheSpriteAndTheBullet) {
    ASSERT_FALSE(characterIcon.empty());
    ASSERT_FALSE(projectileIcon.empty());
    GameObject* bullet = GameObject::CreateTemplate(projectileIcon);
    // The template must be registered before Load, because the skin looks it up by this path and
    // the icon name while the run starts.
    Resources::RegisterTemplate("Object/Bullet/" + projectileIcon, bullet);
    world.Load();
    EXPECT_EQ(world.shoot->bullet, bullet);
    ASSERT_NE(world.skin->mAtlas, nullptr);
    ASSERT_TRUE(world.skin->mAtlas->HasSprite(characterIcon));
    EXPECT_EQ(world.skin->sprPlayerSkin->sprite(), world.skin->mAtlas->GetSprite(characterIcon));
}

// A failed lookup must leave the bullet as it was; storing null would leave the firing with
// nothing to copy.
TEST_F(RunSkinTest, AMissingBulletTemplateKeepsTheCurrentOne) {
    world.Load();
    GameObject* before = world.shoot->bullet;
    world.skin->ChangeBulletSkin("no_such_bullet");
    EXPECT_EQ(world.shoot->bullet, before);
}

// The upgrade callbacks are global, while the firing they change belongs to the loaded world.
// Loading a bare world removes the firing, and the callbacks must be empty afterwards, or a later
// upgrade would call into a destroyed object.
TEST_F(RunSkinTest, UpgradesReachTheFiringWhileTheRunLives) {
    world.Load();
    ASSERT_TRUE(GUtil::onShootSpeed);
    GUtil::onShootSpeed(0.15f);
    GUtil::onShootPower(7);
    EXPECT_FLOAT_EQ(world.shoot->shootSpeed, 0.15f);
    EXPECT_EQ(world.shoot->shootPower, 7);
    world.LoadBare([](RunWorld&) {});
    EXPECT_FALSE(GUtil::onShootSpeed);
    EXPECT_FALSE(GUtil::onShootPower);
}

}  // namespace
