#include "app/PanelRegistration.h"

#include "bingo/BingoPanels.h"
#include "rewards/RewardPanels.h"
#include "online/OnlinePanels.h"
#include "cashout/CashoutPanels.h"
#include "dice/DicePanels.h"
#include "screens/ScreenPanels.h"

namespace app {

void RegisterGamePanels() {
    // Each subsystem registers its panels here; registration is explicit because self-registering
    // objects in a static library are dropped by the linker.
    Out_Module::RegisterScreenPanels();
    Out_Module::RegisterBingoPanels();
    Out_Module::RegisterRewardPanels();
    Out_Module::RegisterOnlinePanels();
    Out_Module::RegisterCashoutPanels();
    Out_Module::RegisterDicePanels();
}

}  // namespace app
