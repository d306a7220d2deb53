#pragma once

namespace Out_Module {

// An integer range that accepts its ends in either order; the amount range of an extra reward.
class Range {
public:
    Range(int a, int b) : min(a < b ? a : b), max(a < b ? b : a) {}

    int Min() const { return min; }
    int Max() const { return max; }
    // A uniform integer in [min, max].
    int RandomIncludeMax() const;
    // A uniform integer in [min, max); min itself when min == max.
    int RandomExcludeMax() const;

private:
    int min;
    int max;
};

}  // namespace Out_Module
