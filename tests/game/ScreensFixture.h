#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "DataFixture.h"
#include "FakeAdsSdk.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Ticks.h"
#include "engine/runtime/ScreenRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/SaveImage.h"
#include "game/data/SaveImageCodec.h"
#include "game/run/ColorManager.h"
#include "game/run/GameManager.h"
#include "game/run/MemoryPool.h"
#include "game/run/PlayerMovement.h"
#include "game/run/ScoreManager.h"
#include "game/scenes/MainScene.h"
#include "game/services/AdsManager.h"
#include "game/services/AudioManager.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/ReviveUI.h"
#include "game/ui/UIManager.h"

// The real main scene, headless, with its screens taking injected touches, fake ad and games services,
// and a UTC clock that moves only when the test moves it. The record starts as a new player's, and the
// texts are English.
class ScreensFixture : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        AdsSdk::Install(&ads);
        platform.setUtcNow(engine::Ticks::FromDate(2024, 5, 1, 12));
        screen = std::make_unique<engine::ScreenRuntime>(*engine);
    }

    void TearDown() override {
        engine::Time::setTimeScale(1.f);
        screen.reset();
        DataFixture::TearDown();
        AdsSdk::Install(nullptr);
    }

    // Loads the tables (from the resource root), the record and the main scene; then the ad SDK starts.
    void Boot() {
        Globals::s_CurLanguage = engine::SystemLanguage::English;
        LoadTables();
        UserData::Instance()->LoadToFile();
        engine::SceneManager::Register(MainScene::kName, MainScene::Build);
        engine::SceneManager::LoadScene(MainScene::kName);
        Frame(0.f);
        Frame(0.f);
        AdsManager::CreateKept()->Init();
        Frame();
    }

    // The shipped tables with a shop table of the test's own.
    void UseShop(const std::string& shopXml) {
        const std::string shipped = std::string(SKORBIT_SOURCE_DIR) + "/assets/DataTable/";
        auto read = [&](const char* name) {
            std::ifstream in(shipped + name + ".xml");
            std::stringstream s;
            s << in.rdbuf();
            return s.str();
        };
        UseTables({{"text", read("text")},
                   {"object", read("object")},
                   {"object_enchant", read("object_enchant")},
                   {"shop", shopXml}});
        // The screens' pictures stay the shipped ones.
        std::filesystem::create_directories(engine::Resources::root() + "/UI");
        std::error_code ec;
        std::filesystem::create_directory_symlink(std::string(SKORBIT_SOURCE_DIR) + "/assets/UI/Atlas",
                                                  engine::Resources::root() + "/UI/Atlas", ec);
        std::filesystem::create_directory_symlink(std::string(SKORBIT_SOURCE_DIR) + "/assets/Atlas",
                                                  engine::Resources::root() + "/Atlas", ec);
        std::filesystem::create_directory_symlink(std::string(SKORBIT_SOURCE_DIR) + "/assets/Sound",
                                                  engine::Resources::root() + "/Sound", ec);
    }

    // One shop entry as the table writes it.
    static std::string ShopEntry(int key, int category, int costType, int costQty, int rewardNo,
                                 int rewardQty, int buyDelay = 0, int badge = 0, int bonusType = 0,
                                 int bonusQty = 0) {
        std::ostringstream s;
        s << "<Data><key>" << key << "</key><Name_TextKey>Shop_Name_Gold_1</Name_TextKey><type>1</type>"
          << "<category>" << category << "</category><cost_type>" << costType << "</cost_type>"
          << "<cost_qty_google>" << costQty << "</cost_qty_google><reward_no>" << rewardNo << "</reward_no>"
          << "<reward_qty>" << rewardQty << "</reward_qty><buy_limit>0</buy_limit><buy_delay>" << buyDelay
          << "</buy_delay><icon_resource>shop_gold_1</icon_resource><Desc_TextKey>Shop_Desc_Gold_1</"
             "Desc_TextKey>"
          << "<badge_type>" << badge << "</badge_type><bonus_type>" << bonusType << "</bonus_type><bonus_qty>"
          << bonusQty << "</bonus_qty></Data>";
        return s.str();
    }
    static std::string ShopTable(const std::string& entries) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?><root><Datas>" + entries + "</Datas></root>";
    }

    void Frame(float dt = 0.02f) { engine->Tick(dt); }
    // Frames of `step` for `seconds` (scaled and real time alike at time scale 1).
    void Run(float seconds, float step = 0.02f) {
        const int frames = static_cast<int>(seconds / step + 0.5f);
        for (int i = 0; i < frames; ++i) Frame(step);
    }
    // Moves the UTC clock and lets the screens' once-a-second checks see it.
    void Later(double seconds) {
        platform.advanceUtc(seconds);
        Run(1.1f);
    }

    // The object at a path from a root of the scene ("UI_Shop/Safe/Area/Title").
    engine::GameObject* Find(const std::string& path) const {
        const size_t slash = path.find('/');
        struct Query {
            std::string name;
            engine::GameObject* found = nullptr;
        } query{path.substr(0, slash)};
        engine::ForEachGameObject(
            true,
            [](engine::GameObject& go, void* ctx) {
                auto* q = static_cast<Query*>(ctx);
                if (go.name() != q->name) return false;
                q->found = &go;
                return true;
            },
            &query);
        if (!query.found || slash == std::string::npos) return query.found;
        engine::Transform* t = query.found->transform().Find(path.substr(slash + 1));
        return t ? &t->gameObject() : nullptr;
    }
    engine::Button* ButtonAt(const std::string& path) const {
        engine::GameObject* go = Find(path);
        return go ? go->GetComponent<engine::Button>() : nullptr;
    }
    std::string TextAt(const std::string& path) const {
        engine::GameObject* go = Find(path);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<no label at " + path + ">";
    }
    bool Shown(const std::string& path) const {
        engine::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }

    // A finger's tap on the centre of an element, as a player makes it: first the screen's quarter
    // second of calm after opening, then down, a frame, up.
    void Tap(const std::string& path) {
        engine::GameObject* go = Find(path);
        ASSERT_NE(go, nullptr) << path;
        ASSERT_TRUE(go->activeInHierarchy()) << path << " is hidden";
        Run(0.3f);
        const engine::Vector2 p = ScreenPoint(go);
        platform.TouchDown(2, p);
        Frame();
        platform.TouchUp(2, p);
        Frame();
    }
    engine::Vector2 ScreenPoint(engine::GameObject* element) const {
        auto* rt = element->GetComponent<engine::RectTransform>();
        const engine::Rect r = rt->canvasRect();
        const float s = rt->canvasScale();
        return {r.center().x * s + platform.screenWidth() * 0.5f,
                r.center().y * s + platform.screenHeight() * 0.5f};
    }

    GameManager& gm() const { return *GameManager::Instance(); }
    UIManager& ui() const { return *UIManager::Instance(); }
    UserData& user() const { return *UserData::Instance(); }
    // The record as dat.bin holds it now.
    SaveImage Saved() const {
        SaveImage image;
        SaveImageCodec::Decode(ReadData("dat.bin"), image);
        return image;
    }

    FakeAdsSdk ads;
    std::unique_ptr<engine::ScreenRuntime> screen;
};
