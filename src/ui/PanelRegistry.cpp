/*
 * Keeps one map from panel type to descriptor, which the Register overloads fill and the lookups
 * read. Find and Layer both go through Descriptor and handle an absent entry themselves. The
 * descriptors hold string views, so the registered path and sheet texts must outlive the map.
 */
#include "ui/PanelRegistry.h"

#include <utility>

namespace Out_Module {

std::map<PanelType, PanelDescriptor>& PanelRegistry::Panels() {
    // Built on first use, so registration also works during static initialisation.
    static std::map<PanelType, PanelDescriptor> panels;
    return panels;
}

void PanelRegistry::Register(std::initializer_list<PanelDescriptor> panels) {
    // The whole descriptor is replaced, including a factory registered separately before.
    for (const PanelDescriptor& panel : panels) Panels().insert_or_assign(panel.type, panel);
}

void PanelRegistry::Register(PanelType panelType, Factory factory) {
    auto& panels = Panels();
    auto it = panels.find(panelType);
    // A panel registered only for its controller (tests) goes under the base layer, as any undescribed one.
    if (it == panels.end()) it = panels.emplace(panelType, PanelDescriptor{panelType, {}, PanelLayer::Base, {}, {}}).first;
    it->second.factory = std::move(factory);
}

const PanelRegistry::Factory* PanelRegistry::Find(PanelType panelType) {
    const PanelDescriptor* panel = Descriptor(panelType);
    // The pointer leads into the map, so registering the type again changes the factory it points
    // to.
    return panel && panel->factory ? &panel->factory : nullptr;
}

const PanelDescriptor* PanelRegistry::Descriptor(PanelType panelType) {
    const auto& panels = Panels();
    const auto it = panels.find(panelType);
    return it != panels.end() ? &it->second : nullptr;
}

PanelLayer PanelRegistry::Layer(PanelType panelType) {
    const PanelDescriptor* panel = Descriptor(panelType);
    return panel ? panel->layer : PanelLayer::Base;
}

std::map<PanelType, std::string> PanelRegistry::TemplatePaths() {
    std::map<PanelType, std::string> paths;
    for (const auto& [type, panel] : Panels())
        if (!panel.templatePath.empty()) paths.emplace(type, std::string(panel.templatePath));
    return paths;
}

const std::map<PanelType, PanelDescriptor>& PanelRegistry::All() { return Panels(); }

void PanelRegistry::Clear() {
    // An empty factory makes Find return nullptr, while the entry itself remains.
    for (auto& [type, panel] : Panels()) panel.factory = nullptr;
}

}  // namespace Out_Module
