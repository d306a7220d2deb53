#pragma once

#include <memory>

#include "core/GameServices.h"

namespace Out_Module {

struct ABTestAsset;
struct ConfigAsset;
struct Mini_ConfigAsset;
struct RobotNameList;

// The configuration's state for one game lifetime: the assets read so far (see ConfigManager).
struct ConfigState {
    ConfigState();
    ~ConfigState();

    std::unique_ptr<ConfigAsset> configAsset;
    std::unique_ptr<RobotNameList> robotNameList;
    std::unique_ptr<Mini_ConfigAsset> miniConfigAsset;
    std::unique_ptr<ABTestAsset> abTestAsset;
};

// The configuration's state of the current game lifetime (owned by GameServices).
inline ConfigState& configState() { return GameStateSlot<ConfigState>::Get(); }

}  // namespace Out_Module
