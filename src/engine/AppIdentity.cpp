/*
 * A function-local static holds the identity, so a reference from Current sees what a later Set
 * installs.
 */
#include "engine/AppIdentity.h"

#include <utility>

namespace engine {
namespace {
AppIdentity& Installed() {
    static AppIdentity identity;
    return identity;
}
}  // namespace

void AppIdentity::Set(AppIdentity identity) { Installed() = std::move(identity); }

const AppIdentity& AppIdentity::Current() { return Installed(); }

}  // namespace engine
