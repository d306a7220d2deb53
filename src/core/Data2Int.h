#pragma once

#include "engine/JsonFields.h"

namespace Out_Module {

// A key/value pair of the record: task progress, task state, a lucky-spin slot.
struct Data2Int {
    int data1 = 0;
    int data2 = 0;

    Data2Int() = default;
    Data2Int(int d1, int d2) : data1(d1), data2(d2) {}
    bool operator==(const Data2Int&) const = default;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(data1);
        VX_JSON_FIELD(data2);
    }
};

}  // namespace Out_Module
