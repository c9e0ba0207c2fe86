#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FakeAnalyticsSdk.h"
#include "FakeGamesSdk.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/platform/Application.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"
#include "game/data/GUtil.h"
#include "game/data/Globals.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "game/scenes/ProcessState.h"
#include "game/services/FcmMgr.h"
#include "game/services/GPGSMgr.h"

// A headless engine with a fresh data folder, the shipped tables (or the test's own) and fake services;
// every static of the game starts as in a new process.
class DataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<engine::Engine>(platform);
        ResetProcessState();
        engine::Resources::SetRoot(std::string(SKORBIT_SOURCE_DIR) + "/assets");
        GamesSdk::Install(&games);
        AnalyticsSdk::Install(&analytics);
    }

    void TearDown() override {
        ResetProcessState();
        engine.reset();
        analytics.Join();
        GamesSdk::Install(nullptr);
        AnalyticsSdk::Install(nullptr);
    }

    // Loads the four tables from the resource root.
    void LoadTables() { TableDataMgr::Instance()->Load(); }

    // Points the resources at a folder of the test's own, with these table files in DataTable/.
    void UseTables(const std::vector<std::pair<std::string, std::string>>& files) {
        const std::filesystem::path root = std::filesystem::path(platform.persistentDataPath()) / "assets";
        std::filesystem::create_directories(root / "DataTable");
        // The stream is a temporary that closes at the end of the statement, so each file is fully
        // written before the root changes.
        for (const auto& [name, text] : files) std::ofstream(root / "DataTable" / (name + ".xml")) << text;
        engine::Resources::SetRoot(root.string());
    }

    std::string DataPath(const std::string& file) const { return platform.persistentDataPath() + "/" + file; }

    // A missing file reads as an empty vector, the same as an empty file.
    std::vector<std::uint8_t> ReadData(const std::string& file) const {
        std::ifstream in(DataPath(file), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteData(const std::string& file, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream(DataPath(file), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Declared before the engine, which is built on it; members are destroyed in reverse order, so
    // the platform outlives the engine.
    engine::HeadlessPlatform platform;
    std::unique_ptr<engine::Engine> engine;
    engine::LogCapture log{true};
    FakeGamesSdk games;
    FakeAnalyticsSdk analytics;
};
