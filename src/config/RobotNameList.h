#pragma once

#include <string>
#include <vector>

#include "engine/JsonMapper.h"

namespace Out_Module {

// Display names for generated leaderboard rivals and friends ("Out_Module/RobotNameList").
struct RobotNameList {
    std::vector<std::string> nameList;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(nameList);
    }
};

}  // namespace Out_Module
