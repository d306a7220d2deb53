#pragma once

#include "engine/JsonFields.h"

namespace Out_Module {

// One shown task: id, reward kind, reward amount, reward multiple, current count, target count, state.
struct Data7Int {
    int data1 = 0;
    int data2 = 0;
    int data3 = 0;
    int data4 = 0;
    int data5 = 0;
    int data6 = 0;
    int data7 = 0;

    bool operator==(const Data7Int&) const = default;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(data1);
        VX_JSON_FIELD(data2);
        VX_JSON_FIELD(data3);
        VX_JSON_FIELD(data4);
        VX_JSON_FIELD(data5);
        VX_JSON_FIELD(data6);
        VX_JSON_FIELD(data7);
    }
};

}  // namespace Out_Module
