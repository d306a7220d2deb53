#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "support/CoreEnvironment.h"
#include "ads/AnalyticsSink.h"
#include "config/ConfigManager.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/SaveManager.h"
#include "core/StartupContext.h"
#include "engine/BuildInfo.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Random.h"
#include "engine/TaskRunner.h"

namespace vx_test {

// A panel call the game core made through its hooks.
struct PanelCall {
    std::string kind;  // "show" or "message"
    Out_Module::PanelType panel;
    Out_Module::PanelType from;
    std::vector<int> args;
    // Compares all four fields, so a test can match a whole list of calls, order included.
    bool operator==(const PanelCall&) const = default;
};

// A fresh game core per test: an in-memory store, a manual clock, a fixed seed, recorded panel calls.
class GameManagerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        env.SetUp();
        InstallHooks();
    }

    // Ends this game lifetime and begins the next, as a relaunch on the same store (or `other`) would.
    void Relaunch(engine::KeyValueStore* other = nullptr) {
        env.Relaunch(other);
        InstallHooks();
    }

    // The hooks through which the core reaches panels and texts: recorded stand-ins.
    void InstallHooks() {
        auto& hooks = Out_Module::GameManager::hooks;
        hooks.languageInit = [] {};
        hooks.localizedText = [](Out_Module::LanguageAreaEnum key) {
            return key == Out_Module::LanguageAreaEnum::Money_Multiple ? std::string("1") : engine::EnumName(key);
        };
        hooks.languageIndex = [] { return 0; };
        hooks.showPanel = [this](Out_Module::PanelType p, Out_Module::PanelType from, const std::vector<int>& a) {
            calls.push_back({"show", p, from, a});
        };
        hooks.sendMessageToPanel = [this](Out_Module::PanelType from, Out_Module::PanelType p,
                                          const std::vector<int>& a) { calls.push_back({"message", p, from, a}); };
        hooks.panelShow = [this](Out_Module::PanelType p) {
            for (auto shown : showing)
                if (shown == p) return true;
            return false;
        };
    }

    void TearDown() override { env.TearDown(); }

    template <class Edit>
    void StoreRecord(Edit edit) {
        env.StoreRecord(edit);
    }

    Out_Module::SaveData& Data() { return Out_Module::GameManager::SaveData(); }

    // Moves the wall clock and the frame loop on together, one frame per step.
    void Run(engine::FrameLoop& loop, double seconds, double step = 0.25) {
        // The small tolerance stops rounding in the running sum from adding a frame: 1.5 seconds
        // at 0.25 is six steps.
        for (double t = 0; t < seconds - 1e-9; t += step) {
            // The clock moves first, so code resumed by the loop already sees the new time.
            clock->Advance(step);
            loop.Advance(step);
        }
    }

    std::vector<PanelCall> MessagesTo(Out_Module::PanelType panel) const {
        std::vector<PanelCall> out;
        for (const auto& c : calls)
            if (c.kind == "message" && c.panel == panel) out.push_back(c);
        return out;
    }

    vxtest::CoreEnvironment env;
    // These references bind to members of env, so env must stay declared above them.
    engine::MemoryKeyValueStore& store = env.store;
    std::shared_ptr<engine::ManualClock>& clock = env.clock;
    std::vector<PanelCall> calls;
    std::vector<Out_Module::PanelType> showing;
};

}  // namespace vx_test
