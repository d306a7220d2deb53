#pragma once

#include <string>

#include "core/ExtensionManager.h"
#include "core/LanguageEnums.h"
#include "ui/LanguageManager.h"

namespace Out_Module {

// The localised text of a key.
inline const std::string& Localized(LanguageAreaEnum area) { return LanguageManager::GetMultiLanguageByArea(area); }

// A cash amount as the player reads it: the cash show string inside the in-game currency mark ("12.50 VX").
inline std::string MoneyText(int cash, bool withoutDecimal) {
    return LanguageManager::Format(Localized(LanguageAreaEnum::Money_Symbol),
                                   ExtensionManager::GetCashShowString(cash, withoutDecimal));
}

}  // namespace Out_Module
