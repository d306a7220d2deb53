#pragma once

namespace app {

// Points the game core's hooks (GameManager::hooks) at the panel manager, localisation, the designer tables'
// draws and analytics, once for the process (GameHooks::HostWiring, which a lifetime's unset hooks take). The core sits
// below all of them and reaches them only through these hooks. Leaves the toast and card-stock hooks as they
// are (their owners set them).
void WireGameHooks();

// Points the loading panel's first requests at the web-service client, for the requests it can send (an
// unset address leaves its step unset, so loading does not wait for it).
void WireLoadingServices();

// Unsets the loading panel's requests (the web-service client is going away).
void UnwireLoadingServices();

}  // namespace app
