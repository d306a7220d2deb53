/*
 * Hands the shared rules panel the view paths and text keys for the money box's rules.
 */
#include "rewards/Pop_PigHelpPanel.h"

namespace Out_Module {

Pop_PigHelpPanel::Pop_PigHelpPanel(engine::ui::View& root)
    : RulesHelpPanel(PanelType::PigHelpPanel, root,
                     {"Plate/Close", "Plate/Title/Text", "Plate/Rule", LanguageAreaEnum::RULES,
                      LanguageAreaEnum::PigHelp_Rule}) {}

}  // namespace Out_Module
