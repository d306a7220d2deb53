#include <string>

#include "core/GameServices.h"
#include "engine/Resources.h"
#include "fuzz/FuzzTarget.h"
#include "ui/LanguageManager.h"

// The language asset is loaded or refused with LanguageDataError; every text it holds, and any text used as a
// format, formats without reading past its arguments.
VX_FUZZ_TARGET(language) {
    using Out_Module::LanguageManager;
    std::string out;
    LanguageManager::FormatTo(out, input, 12345, std::string("arg"));
    engine::Resources::SetTextOverride("Out_Module/MultiLanguageData", ".json", std::string(input));
    try {
        LanguageManager::Init();
        for (int key = 0; key < 400; ++key) {
            const std::string& text = LanguageManager::GetMultiLanguageByArea(static_cast<Out_Module::LanguageAreaEnum>(key));
            LanguageManager::FormatTo(out, text, -7, std::string("two"));
        }
    } catch (const Out_Module::LanguageDataError&) {
    }
    engine::Resources::ClearTextOverrides();
    Out_Module::GameServices::ResetForTests();
}
