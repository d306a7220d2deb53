#pragma once

namespace Out_Module {

// Registers the prize panels' commands: `wheel` (the wheel and its last draw as JSON) and `slots` (the
// multiplier reel's offer as JSON).
void RegisterRewardDriverCommands();

}  // namespace Out_Module
