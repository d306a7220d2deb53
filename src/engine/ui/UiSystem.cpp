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
    ViewRef root;                          // the tree these lists were gathered from
    std::uint64_t structure = 0;           // the view versions they were gathered at
    std::uint64_t activity = 0;
    bool inUse = false;                    // a pass over them is under way (nested updates take another)
    std::vector<Animator*> animators;
    std::vector<std::uint32_t> awake;      // indices into `animators` of those not at rest, in tree order
    std::uint64_t wakes = 0;               // Animator::WakeCount when `awake` was last gathered in full
    bool awakeFresh = false;               // `awake` was gathered from the present `animators`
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
    // The lists of what is active under each root are kept between frames and gathered again only when a
    // tree changed shape or a view's activity changed: walking the whole tree every frame was most of a
    // headless frame's cost. One entry per root and nesting level (an animator event may run another
    // tree's update, or this one's); a deque, so that a new entry never moves the lists under way.
    static std::deque<Scratch> pool;
    Scratch* found = nullptr;
    Scratch* spare = nullptr;
    for (Scratch& s : pool) {
        if (s.inUse) continue;
        if (s.root.Get() == &root) {
            found = &s;
            break;
        }
        if (!spare && !s.root) spare = &s;
    }
    if (!found) found = spare ? spare : &pool.emplace_back();
    Scratch& scratch = *found;
    if (scratch.root.Get() != &root || scratch.structure != View::StructureVersion() ||
        scratch.activity != View::ActivityVersion()) {
        scratch.root = root.Ref();
        scratch.animators.clear();
        scratch.layouts.clear();
        Collect(root, scratch);
        scratch.awakeFresh = false;
        scratch.structure = View::StructureVersion();
        scratch.activity = View::ActivityVersion();
    }
    const std::uint64_t version = View::StructureVersion();

    if (!scratch.animators.empty()) {
        // An event may destroy the root itself.
        const ViewRef alive = scratch.root;
        auto& lists = detail::AnimatorUpdateLists();
        lists.push_back(&scratch.animators);
        scratch.inUse = true;
        // Animators at rest are skipped without touching them: reading each one's flags was most of the
        // pass. One that leaves rest moves the wake count; the list is then gathered again, and if that
        // happens during the pass, the rest of the pass walks every animator, so one woken by an event of
        // an earlier one still runs this frame, as it did when all were walked.
        auto& all = scratch.animators;
        auto& awake = scratch.awake;
        if (!scratch.awakeFresh || scratch.wakes != Animator::WakeCount()) {
            awake.clear();
            for (std::size_t i = 0; i < all.size(); ++i)
                if (all[i] && !all[i]->AtRest()) awake.push_back(static_cast<std::uint32_t>(i));
            scratch.wakes = Animator::WakeCount();
            scratch.awakeFresh = true;
        } else {
            std::erase_if(awake, [&all](std::uint32_t i) { return !all[i] || all[i]->AtRest(); });
        }
        const std::uint64_t wakes = Animator::WakeCount();
        auto run = [&all, dt](std::size_t i) {
            Animator* a = all[i];
            if (!a || !a->Enabled() || !a->Owner().ActiveInHierarchy()) return;
            a->Update(dt);
        };
        for (std::size_t k = 0; k < awake.size(); ++k) {
            const std::size_t i = awake[k];
            run(i);
            if (Animator::WakeCount() != wakes) {
                for (std::size_t j = i + 1; j < all.size(); ++j) run(j);
                break;
            }
        }
        scratch.inUse = false;
        lists.pop_back();
        if (!alive) {
            scratch.root = {};
            return;
        }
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
