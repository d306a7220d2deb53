/*
 * Holds one leaderboard row and lists its fields to the JSON visitor;
 * RecordCounters::AddPlayWheelTime builds rows with the three-value constructor, while the default
 * one gives a blank row.
 */
#pragma once

#include <string>

#include "engine/JsonFields.h"

namespace Out_Module {

// One leaderboard row: avatar number, display name, bingo count.
struct RankItemData {
    int head_id = 0;
    std::string name;
    int bingo_num = 0;

    RankItemData() = default;
    RankItemData(int headId, std::string n, int bingoNum) : head_id(headId), name(std::move(n)), bingo_num(bingoNum) {}
    bool operator==(const RankItemData&) const = default;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(head_id);
        VX_JSON_FIELD(name);
        VX_JSON_FIELD(bingo_num);
    }
};

}  // namespace Out_Module
