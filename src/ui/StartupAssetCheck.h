#pragma once

#include <string>

namespace Out_Module {

// Reads every asset the game needs before the first frame and before anything is written: the
// configuration and language assets, every panel template, every sprite sheet and the audio clips. A
// damaged one would otherwise show only later, as a screen that stays blank or a play that never appears.
class StartupAssetCheck {
public:
    // "" when every asset can be read; otherwise why the first damaged one cannot, naming its file.
    // Templates and configuration assets stay loaded, so the panels made later do not read them again.
    static std::string FirstDamaged();
};

}  // namespace Out_Module
