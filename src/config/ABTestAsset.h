#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/JsonMapper.h"

namespace Out_Module {

// What an A/B test decides.
enum class ABTestArea : std::int32_t {
    HideRankUntilStage = 0,
    GameOverPanelStyle = 1,
};

// The value of one test for one mode.
struct ABTestModeData {
    std::string mode;
    int data = 0;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(mode);
        VX_JSON_FIELD(data);
    }
};

// One test area with its value per mode.
struct ABTestConfig {
    ABTestArea testArea = ABTestArea::HideRankUntilStage;
    std::vector<ABTestModeData> testModeDatas;

    ABTestConfig() = default;
    ABTestConfig(ABTestArea area, std::vector<ABTestModeData> datas) : testArea(area), testModeDatas(std::move(datas)) {}

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(testArea);
        VX_JSON_FIELD(testModeDatas);
    }
};

// The A/B test table ("Out_Module/ABTestConfig").
struct ABTestAsset {
    std::vector<ABTestConfig> ABTestConfigs;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(ABTestConfigs);
    }
};

}  // namespace Out_Module
