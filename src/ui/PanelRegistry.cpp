#include "ui/PanelRegistry.h"

#include <utility>

#include "ui/UiState.h"

namespace Out_Module {

std::map<PanelType, PanelRegistry::Factory>& PanelRegistry::Factories() { return uiState().uiManager.panelFactories; }

void PanelRegistry::Register(PanelType panelType, Factory factory) {
    Factories()[panelType] = std::move(factory);
}

const PanelRegistry::Factory* PanelRegistry::Find(PanelType panelType) {
    auto& factories = Factories();
    const auto it = factories.find(panelType);
    return it != factories.end() && it->second ? &it->second : nullptr;
}

}  // namespace Out_Module
