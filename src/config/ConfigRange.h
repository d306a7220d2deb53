#pragma once

#include "core/Range.h"
#include "engine/JsonMapper.h"

namespace Out_Module {

// An integer range as written in a configuration asset ({"min", "max"}); ToRange gives its draws.
struct ConfigRange {
    int min = 0;
    int max = 0;

    bool operator==(const ConfigRange&) const = default;
    Range ToRange() const { return Range(min, max); }

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(min);
        VX_JSON_FIELD(max);
    }
};

}  // namespace Out_Module
