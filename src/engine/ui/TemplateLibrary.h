#pragma once

#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/View.h"

namespace engine::ui {

// A template that cannot be read; the message names the file, the view path and the bad key.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Builds a component of a kind the engine does not know from its JSON object (the keys besides "type");
// throw TemplateError (or std::exception) with a short reason for a bad value.
using ComponentFactory = std::function<std::unique_ptr<Component>(const nlohmann::json& desc)>;

// Loads view-tree templates (JSON, see docs/TEMPLATES.md) by resource path, keeps each parsed template,
// and builds fresh trees from them.
class TemplateLibrary {
public:
    // The library the game uses.
    static TemplateLibrary& Shared();

    // A new tree from the template at a resource path ("Out_Module/Prefabs/PopPanel/WheelPanel"), placed
    // last under `parent`. The first use reads and checks the file; later ones reuse the parsed tree.
    // Throws TemplateError when the file is missing or wrong.
    View& Instantiate(std::string_view path, View& parent);
    // The same, placed hidden (inactive): a renderer warms its caches when it is first shown, not now.
    View& InstantiateHidden(std::string_view path, View& parent);
    // The same as a parentless tree.
    std::unique_ptr<View> Instantiate(std::string_view path);
    // Parses and keeps a template without building it; throws TemplateError.
    void Preload(std::string_view path);
    // True when the template has been parsed and kept.
    bool IsLoaded(std::string_view path) const;

    // Parses template text as if it were the file `path` (for tests and tools); throws TemplateError.
    static std::unique_ptr<View> Parse(std::string_view text, std::string_view path);

    // Forgets every parsed template (the files changed).
    void Clear();

    // Called with every tree this library builds under a parent, once it is in place (a renderer warms its
    // caches for it); returns an id for RemoveInstanceListener.
    using InstanceListener = std::function<void(View&)>;
    std::uint64_t AddInstanceListener(InstanceListener listener);
    void RemoveInstanceListener(std::uint64_t id);

    // Asks the warm listeners to get ready, a little at a time, what a tree of this template placed last
    // under `parent` will draw (a screen that is about to be shown); nothing is built under `parent`.
    void RequestWarm(std::string_view path, View& parent);
    // Called for every RequestWarm with the template path and the parent; returns an id for RemoveWarmListener.
    using WarmListener = std::function<void(std::string_view path, View& parent)>;
    std::uint64_t AddWarmListener(WarmListener listener);
    void RemoveWarmListener(std::uint64_t id);

    // Teaches every library a component kind by the "type" name templates use for it.
    static void RegisterComponent(std::string type, ComponentFactory factory);

private:
    std::map<std::string, std::unique_ptr<View>, std::less<>> cache_;
    std::vector<std::pair<std::uint64_t, InstanceListener>> instanceListeners_;
    std::vector<std::pair<std::uint64_t, WarmListener>> warmListeners_;
    std::uint64_t nextListenerId_ = 1;
};

}  // namespace engine::ui
