#pragma once

#include "engine/JsonMapper.h"

namespace Out_Module {

// An integer pair of a configuration table, e.g. (multiple, weight).
struct Vector2Int {
    int x = 0;
    int y = 0;

    bool operator==(const Vector2Int&) const = default;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(x);
        VX_JSON_FIELD(y);
    }
};

}  // namespace Out_Module
