#include "app/PanelRegistration.h"

namespace app {

void RegisterGamePanels() {
    // Each subsystem registers its panels here; registration is explicit because self-registering
    // objects in a static library are dropped by the linker.
}

}  // namespace app
