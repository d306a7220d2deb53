#pragma once

namespace Out_Module {

// Registers the controllers of the online panels (friends, friend list, invitation reward, friends help).
void RegisterOnlinePanels();

}  // namespace Out_Module
