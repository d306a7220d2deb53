/*
 * Draws integers from the shared random generator; the two methods differ only at max.
 */
#include "core/Range.h"

#include "engine/Random.h"

namespace Out_Module {

int Range::RandomIncludeMax() const { return engine::Random::Shared().RangeInclusive(min, max); }

int Range::RandomExcludeMax() const { return engine::Random::Shared().Range(min, max); }

}  // namespace Out_Module
