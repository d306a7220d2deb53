#include "engine/ui/UiSystem.h"

#include <deque>

#include "engine/ui/Animator.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {
namespace detail {
std::vector<std::vector<Animator*>*>& AnimatorUpdateLists();
}  // namespace detail

namespace {

struct Scratch {
    std::vector<Animator*> animators;
    std::vector<LayoutGroup*> layouts;
};

void Collect(View& v, Scratch& out) {
    if (!v.ActiveInHierarchy()) return;
    if (v.AnimatorCount() == 1) {
        out.animators.push_back(v.FirstAnimator());
    } else if (v.AnimatorCount() > 1) {
        for (const auto& c : v.Components())
            if (auto* a = dynamic_cast<Animator*>(c.get())) out.animators.push_back(a);
    }
    for (const auto& child : v.Children()) Collect(*child, out);
    // After the children: a list that fits its content must know its items' places first.
    if (LayoutGroup* g = v.Layout()) out.layouts.push_back(g);
}

// Children before parents, as in Collect.
void RunLayouts(View& v) {
    if (!v.ActiveInHierarchy()) return;
    for (const auto& child : v.Children()) RunLayouts(*child);
    if (LayoutGroup* g = v.Layout(); g && g->Enabled()) g->LayoutIfDirty();
}

}  // namespace

void UiSystem::Update(View& root, float dt) {
    // One scratch list per nesting level (an animator event may run another tree's update), kept between
    // frames so a steady tree allocates nothing. A deque, so that a deeper level never moves the lists of
    // the levels above it.
    static std::deque<Scratch> pool;
    static std::size_t depth = 0;
    if (pool.size() <= depth) pool.resize(depth + 1);
    Scratch& scratch = pool[depth];
    scratch.animators.clear();
    scratch.layouts.clear();
    Collect(root, scratch);
    const std::uint64_t version = View::StructureVersion();

    if (!scratch.animators.empty()) {
        // An event may destroy the root itself.
        const ViewRef alive = root.Ref();
        auto& lists = detail::AnimatorUpdateLists();
        lists.push_back(&scratch.animators);
        ++depth;
        for (std::size_t i = 0; i < scratch.animators.size(); ++i) {
            Animator* a = scratch.animators[i];
            if (!a || !a->Enabled() || !a->Owner().ActiveInHierarchy()) continue;
            a->Update(dt);
        }
        --depth;
        lists.pop_back();
        if (!alive) return;
    }

    // Views and components cannot have gone unless the tree changed shape; only then walk it again.
    if (View::StructureVersion() != version) {
        RunLayouts(root);
        return;
    }
    for (LayoutGroup* g : scratch.layouts)
        if (g->Enabled()) g->LayoutIfDirty();
}

void UiSystem::LayoutAll(View& root) { RunLayouts(root); }

UiSystem::FrameHook::FrameHook(View& root, FrameLoop& loop) : loop_(&loop) {
    View* r = &root;
    id_ = loop.AddListener([r](const FrameClock& clock) { Update(*r, static_cast<float>(clock.DeltaTime())); });
}

UiSystem::FrameHook::~FrameHook() { loop_->RemoveListener(id_); }

}  // namespace engine::ui
