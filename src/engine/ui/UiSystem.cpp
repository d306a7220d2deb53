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
    std::vector<Animator*> animators;      // the animators of the views active in the hierarchy, in tree order
    std::vector<std::uint32_t> awake;      // indices into `animators` of those not at rest, in tree order
    std::uint64_t wakes = 0;               // Animator::WakeCount when `awake` was last gathered in full
    bool awakeFresh = false;               // `awake` was gathered from the present `animators`
    std::vector<LayoutGroup*> layouts;     // the layout groups of the active views, children first

    // Every view's animators and layout groups, active or not, in the same orders, with whether each view
    // is active in the hierarchy: a view shown or hidden only changes the marks of its subtree, and the
    // lists above are taken from these without walking the tree.
    std::uint64_t gathering = 0;           // this gathering's number, written into each animator's slot
    std::vector<Animator*> allAnimators;
    std::vector<std::uint8_t> animatorActive;
    std::vector<LayoutGroup*> allLayouts;
    std::uint64_t logEpoch = 0;            // the activity log read up to `logRead` of that epoch
    std::size_t logRead = 0;
};

std::uint64_t gatherings = 0;

// The animators of one view, in component order.
template <class F>
void ForEachAnimator(View& v, F&& f) {
    if (v.AnimatorCount() == 1) {
        f(v.FirstAnimator());
    } else if (v.AnimatorCount() > 1) {
        for (const auto& c : v.Components())
            if (auto* a = dynamic_cast<Animator*>(c.get())) f(a);
    }
}

// Every view, inactive ones too: animators before the children, layout groups after them (a list that
// fits its content must know its items' places first).
void Collect(View& v, Scratch& out) {
    const std::uint8_t active = v.ActiveInHierarchy() ? 1 : 0;
    ForEachAnimator(v, [&](Animator* a) {
        a->updateSlot = {out.gathering, static_cast<std::uint32_t>(out.allAnimators.size())};
        out.allAnimators.push_back(a);
        out.animatorActive.push_back(active);
    });
    for (const auto& child : v.Children()) Collect(*child, out);
    if (LayoutGroup* g = v.Layout()) out.allLayouts.push_back(g);
}

// Marks the animators under a view that was shown or hidden; false when one is not in this gathering.
bool Remark(View& v, Scratch& out) {
    const std::uint8_t active = v.ActiveInHierarchy() ? 1 : 0;
    bool known = true;
    ForEachAnimator(v, [&](Animator* a) {
        if (a->updateSlot.gathering != out.gathering || a->updateSlot.index >= out.animatorActive.size()) {
            known = false;
            return;
        }
        out.animatorActive[a->updateSlot.index] = active;
    });
    if (!known) return false;
    for (const auto& child : v.Children())
        if (!Remark(*child, out)) return false;
    return true;
}

// The lists of the active views, from the marks.
void TakeActive(Scratch& s) {
    s.animators.clear();
    for (std::size_t i = 0; i < s.allAnimators.size(); ++i)
        if (s.animatorActive[i]) s.animators.push_back(s.allAnimators[i]);
    s.layouts.clear();
    for (std::size_t i = 0; i < s.allLayouts.size(); ++i) {
        LayoutGroup* g = s.allLayouts[i];
        // Layout groups are few: their activity is read again rather than marked.
        if (g->Owner().ActiveInHierarchy()) s.layouts.push_back(g);
    }
}

void GatherAll(View& root, Scratch& s) {
    View::ReserveActivityLog();
    s.root = root.Ref();
    s.gathering = ++gatherings;
    s.allAnimators.clear();
    s.animatorActive.clear();
    s.allLayouts.clear();
    Collect(root, s);
    const View::ActivityLog& log = View::ActivityChanges();
    s.logEpoch = log.epoch;
    // A log from before the last change of shape is begun again at its next entry.
    s.logRead = log.structure == View::UpdateListVersion() ? log.views.size() : 0;
    TakeActive(s);
}

// Mends the lists after views were only shown or hidden; false when they must be gathered in full.
bool Mend(View& root, Scratch& s) {
    const View::ActivityLog& log = View::ActivityChanges();
    if (log.epoch != s.logEpoch || log.structure != s.structure || s.logRead > log.views.size()) return false;
    for (std::size_t i = s.logRead; i < log.views.size(); ++i) {
        View& v = *log.views[i];
        // A view of this tree marks its subtree; one above the root (it may be a subtree) all of it.
        View* from = v.IsInside(root) ? &v : root.IsInside(v) ? &root : nullptr;
        if (from && !Remark(*from, s)) return false;
    }
    s.logRead = log.views.size();
    TakeActive(s);
    return true;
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
    if (scratch.root.Get() != &root || scratch.structure != View::UpdateListVersion() ||
        scratch.activity != View::ActivityVersion()) {
        // Views only shown or hidden (the common case) mend the lists; a change of shape that touches
        // animators or layout groups gathers anew.
        if (scratch.root.Get() != &root || scratch.structure != View::UpdateListVersion() || !Mend(root, scratch)) {
            scratch.structure = View::UpdateListVersion();
            GatherAll(root, scratch);
        }
        scratch.awakeFresh = false;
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
