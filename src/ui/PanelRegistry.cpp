/*
 * Keeps one process-wide map from panel type to controller factory, built on first use so that
 * registrations made during static initialisation find it ready.
 */
#include "ui/PanelRegistry.h"

#include <utility>

namespace Out_Module {

std::map<PanelType, PanelRegistry::Factory>& PanelRegistry::Factories() {
    static std::map<PanelType, Factory> factories;
    return factories;
}

void PanelRegistry::Register(PanelType panelType, Factory factory) {
    Factories()[panelType] = std::move(factory);
}

const PanelRegistry::Factory* PanelRegistry::Find(PanelType panelType) {
    auto& factories = Factories();
    const auto it = factories.find(panelType);
    // An empty factory counts as none, so a non-null result can be called.
    return it != factories.end() && it->second ? &it->second : nullptr;
}

void PanelRegistry::Clear() { Factories().clear(); }

}  // namespace Out_Module
