#include "ui/PanelRegistry.h"

#include <utility>

#include "core/GameServices.h"

namespace Out_Module {
namespace {

// The controllers are the wiring of one game lifetime (the host registers them as it starts); the descriptors,
// what panels the game has, outlive it. A new lifetime forgets the controllers.
struct Controllers {
    Controllers() = default;
    Controllers(const Controllers&) = delete;
    Controllers& operator=(const Controllers&) = delete;
    ~Controllers() { PanelRegistry::Clear(); }
};

void TrackControllers() { GameStateSlot<Controllers>::Get(); }

}  // namespace

std::map<PanelType, PanelDescriptor>& PanelRegistry::Panels() {
    static std::map<PanelType, PanelDescriptor> panels;
    return panels;
}

void PanelRegistry::Register(std::initializer_list<PanelDescriptor> panels) {
    TrackControllers();
    for (const PanelDescriptor& panel : panels) Panels().insert_or_assign(panel.type, panel);
}

void PanelRegistry::Register(PanelType panelType, Factory factory) {
    TrackControllers();
    auto& panels = Panels();
    auto it = panels.find(panelType);
    // A panel registered only for its controller (tests) goes under the base layer, as any undescribed one.
    if (it == panels.end()) it = panels.emplace(panelType, PanelDescriptor{panelType, {}, PanelLayer::Base, {}, {}}).first;
    it->second.factory = std::move(factory);
}

const PanelRegistry::Factory* PanelRegistry::Find(PanelType panelType) {
    const PanelDescriptor* panel = Descriptor(panelType);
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
    for (auto& [type, panel] : Panels()) panel.factory = nullptr;
}

}  // namespace Out_Module
