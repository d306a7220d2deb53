/*
 * Maintains a tree of views in which each view owns its children and components and points back to
 * its parent. Edits to the tree pass activity down, mark layouts dirty and move version counters
 * shared by all views, from which UiSystem learns that its kept lists are stale. Positions and
 * sizes are not stored in world terms: they are worked out on demand from anchors, pivot and
 * offsets along the chain of parents. Cached pointers and kind bits for some components spare the
 * hierarchy queries a search, and must be kept in step with the component list. Cloning first
 * builds the whole copy, then lets its components adjust to it.
 */
#include "engine/ui/View.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // A component without an owner only stores the flag; Attach reads it later to decide on
    // activation.
    if (owner_) owner_->OnComponentEnabledChanged(*this);
}

View::View(std::string name) : name_(std::move(name)) {}

View::~View() {
    // The slot is shared by the refs handed out, so clearing it empties them all at once.
    if (refSlot_) *refSlot_ = nullptr;
    // The log holds plain pointers. It is emptied before this one dangles, and the new epoch makes
    // readers with a position in the old log gather in full.
    if (inActivityLog_) {
        activityLog_.views.clear();
        ++activityLog_.epoch;
    }
    // Tasks go first: a task's frame may refer to the components below.
    tasks_.reset();
    // Children before components, so a child's teardown still finds its parent whole.
    children_.clear();
    ForgetComponentKinds();
    components_.clear();
}

void View::SetName(std::string name) {
    name_ = std::move(name);
    // Find goes by name, so a rename counts as a change of structure.
    ++structureVersion_;
}

View& View::Root() {
    View* v = this;
    while (v->parent_) v = v->parent_;
    return *v;
}

View& View::CreateChild(std::string name) { return AddChild(std::make_unique<View>(std::move(name))); }

// Takes ownership. A negative index, or one at or past the end, appends. Activation callbacks run
// before the version counters move.
View& View::AddChild(std::unique_ptr<View> child, int index) {
    View& ref = *child;
    // The present parent's list still owns such a view, so the pointer is released; letting it
    // delete would free the view twice.
    if (ref.parent_) {
        Log::Error("View '{}' already has a parent; not added under '{}'", ref.name_, name_);
        // The caller handed over ownership; keeping the tree sound matters more than the request.
        child.release();
        return ref;
    }
    ref.parent_ = this;
    if (index < 0 || static_cast<std::size_t>(index) >= children_.size())
        children_.push_back(std::move(child));
    else
        children_.insert(children_.begin() + index, std::move(child));
    ref.RefreshActiveInHierarchy(activeInHierarchy_);
    ChildrenChanged();
    SubtreeMoved(ref);
    return ref;
}

// Hands ownership to the caller, or returns null for a root, which no parent list owns.
std::unique_ptr<View> View::Detach() {
    if (!parent_) return nullptr;
    View* parent = parent_;
    auto it = std::find_if(parent->children_.begin(), parent->children_.end(),
                           [this](const std::unique_ptr<View>& c) { return c.get() == this; });
    // Moved out before the erase, which would otherwise destroy this view in the middle of its own
    // method.
    std::unique_ptr<View> self = std::move(*it);
    parent->children_.erase(it);
    parent_ = nullptr;
    parent->ChildrenChanged();
    SubtreeMoved(*this);
    // A view without a parent counts as having an active one, so its own flag alone decides from
    // here on.
    RefreshActiveInHierarchy(true);
    return self;
}

namespace {
// The direction of the transformed x axis, in degrees.
float AngleOf(const Affine2& m) { return std::atan2(m.b, m.a) * 180.0f / 3.14159265358979323846f; }
// The x scale is the length of the transformed x axis. Dividing the determinant by it gives the y
// scale with its sign, so a mirrored matrix of scale 2, -3 has determinant -6 and yields {2, -3}.
Vec2 ScaleOf(const Affine2& m) {
    const float sx = std::sqrt(m.a * m.a + m.b * m.b);
    return {sx, sx == 0 ? 0 : m.Determinant() / sx};
}
}  // namespace

bool View::SetParent(View& newParent, bool worldPositionStays) {
    if (!parent_) {
        Log::Error("View '{}' is a root; add it with AddChild instead", name_);
        return false;
    }
    // IsInside counts the view itself, so moving a view under itself is refused here too.
    if (newParent.IsInside(*this)) {
        Log::Error("View '{}' cannot move under its own descendant '{}'", name_, newParent.name_);
        return false;
    }
    // Read before the move, because the matrix depends on the old ancestors.
    const Affine2 oldWorld = LocalToWorldMatrix();
    // Between the two calls the view is a root, so its activity, and with it the callbacks, may
    // change twice.
    newParent.AddChild(Detach());
    if (worldPositionStays) {
        const Affine2 parentWorld = newParent.LocalToWorldMatrix();
        const Vec2 parentScale = ScaleOf(parentWorld);
        const Vec2 worldScale = ScaleOf(oldWorld);
        // A world angle of 30 under a parent turned by 10 becomes a local 20; a world scale of 3
        // under a parent scale of 2 becomes 1.5. A parent scale of zero gives zero instead of a
        // division by it.
        rotation_ = AngleOf(oldWorld) - AngleOf(parentWorld);
        scale_ = {parentScale.x == 0 ? 0 : worldScale.x / parentScale.x,
                  parentScale.y == 0 ? 0 : worldScale.y / parentScale.y};
        SetWorldPosition({oldWorld.tx, oldWorld.ty});
    }
    return true;
}

// A root is owned from outside the tree and cannot free itself, so it loses its children only. For
// other views this object is gone when the call returns, and the caller must not touch it again.
void View::Destroy() {
    if (!parent_) {
        DestroyChildren();
        return;
    }
    std::unique_ptr<View> self = Detach();
    self.reset();
}

void View::DestroyChildren() {
    if (children_.empty()) return;
    // Taken out first so that teardown code looking at this view sees no half-destroyed children.
    std::vector<std::unique_ptr<View>> old = std::move(children_);
    children_.clear();
    for (auto& c : old) c->parent_ = nullptr;
    // Walks each subtree for animators and layout groups, so it has to come before the views are
    // freed.
    for (auto& c : old) SubtreeMoved(*c);
    old.clear();
    ChildrenChanged();
}

int View::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void View::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const int from = SiblingIndex();
    // Out-of-range indices go to the nearest end.
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    // The rotation shifts the siblings in between by one place: moving A from 0 to 2 in A B C D
    // gives B C A D.
    if (from < to)
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    else
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
    parent_->ChildrenChanged();
    // Update lists follow tree order, so a new place among siblings makes them stale as well.
    SubtreeMoved(*this);
}

void View::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

void View::SetAsFirstSibling() { SetSiblingIndex(0); }

// Empty steps are skipped, so "" returns this view and "a//b" means "a/b". Among children of the
// same name the first wins, and a missing step gives null.
View* View::Find(std::string_view path) const {
    const View* current = this;
    std::size_t start = 0;
    while (start <= path.size() && current) {
        const std::size_t slash = path.find('/', start);
        const std::string_view step =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (!step.empty()) {
            const View* next = nullptr;
            for (const auto& c : current->children_) {
                if (c->name_ == step) {
                    next = c.get();
                    break;
                }
            }
            current = next;
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<View*>(current);
}

// Depth first: a match deep under the first child comes before the second child itself. This
// view's own name is not tested.
View* View::FindDeep(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (View* v = c->FindDeep(name)) return v;
    }
    return nullptr;
}

std::string View::Path() const {
    std::string out = name_;
    for (const View* v = parent_; v; v = v->parent_) out = v->name_ + "/" + out;
    return out;
}

// Empty both when the view is outside `ancestor` and when it is `ancestor`; callers that must tell
// these apart need IsInside.
std::string View::PathFrom(const View& ancestor) const {
    if (!IsInside(ancestor)) return {};
    std::string out;
    for (const View* v = this; v != &ancestor; v = v->parent_) out = out.empty() ? v->name_ : v->name_ + "/" + out;
    return out;
}

bool View::IsInside(const View& other) const {
    for (const View* v = this; v; v = v->parent_)
        if (v == &other) return true;
    return false;
}

// The slot is made on first use and shared by later refs, so the destructor has one pointer to
// clear.
ViewRef View::Ref() {
    if (!refSlot_) refSlot_ = std::make_shared<View*>(this);
    return ViewRef(refSlot_);
}

void View::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const bool was = activeInHierarchy_;
    // Under a hidden parent the result stays false, so only the view's own flag changes and
    // nothing is logged.
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    if (activeInHierarchy_ != was) LogActivityChange(*this);
    if (parent_) parent_->MarkLayoutDirty();
}

namespace {
// Room for many changes, made once, so that showing and hiding allocate nothing in a frame.
constexpr std::size_t kActivityLogRoom = 1024;
}  // namespace

void View::ReserveActivityLog() {
    if (activityLog_.views.capacity() < kActivityLogRoom) activityLog_.views.reserve(kActivityLogRoom);
}

void View::LogActivityChange(View& view) {
    constexpr std::size_t kRoom = kActivityLogRoom;
    ActivityLog& log = activityLog_;
    // Entries from before the last change of the update lists are of no use, since readers must
    // gather anew after it.
    if (log.structure != updateListVersion_) {
        log.views.clear();
        log.structure = updateListVersion_;
    }
    ReserveActivityLog();
    // A full log starts over, and the new epoch tells readers that entries they had not read are
    // lost. The vector thus never grows past its reserved room.
    if (log.views.size() == kRoom) {
        log.views.clear();
        ++log.epoch;
    }
    log.views.push_back(&view);
    // Tells the destructor that the log may still point here.
    view.inActivityLog_ = true;
}

// Brings the cached activity of a subtree in line with its parent's, parents before children.
void View::RefreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Children depend on this view's result alone, so an unchanged result ends the walk. A child
    // hidden by its own flag stops it in the same way.
    if (now == activeInHierarchy_) return;
    // Stored before the callbacks, so that they already see the new state.
    activeInHierarchy_ = now;
    ++activityVersion_;
    NotifyActivation(now);
    // Indexed, because activation code may add children.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActiveInHierarchy(now);
}

void View::NotifyActivation(bool active) {
    if (tasks_) tasks_->SetActive(active);
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        // Disabled components hear nothing here; they are told when they are enabled in an active
        // view.
        if (!c.enabled_) continue;
        if (active)
            c.OnActivated();
        else
            c.OnDeactivated();
    }
}

// Runs after the flag has changed. In an inactive view no callback is due, but layouts are still
// marked.
void View::OnComponentEnabledChanged(Component& c) {
    if (activeInHierarchy_) {
        if (c.enabled_)
            c.OnActivated();
        else
            c.OnDeactivated();
    }
    // A layout element affects the parent's arrangement, while a layout group affects this view's
    // own.
    if (dynamic_cast<LayoutElement*>(&c) && parent_) parent_->MarkLayoutDirty();
    if (&c == layout_) layout_->MarkDirty();
}

// True when the subtree contains something UiSystem keeps in its lists: an animator or a layout
// group.
bool View::HoldsUpdated() const {
    if (animatorCount_ > 0 || layout_) return true;
    for (const auto& c : children_)
        if (c->HoldsUpdated()) return true;
    return false;
}

void View::SubtreeMoved(const View& subtree) {
    // Moving a subtree of plain labels or images leaves those lists valid, so it does not force a
    // full gathering.
    if (subtree.HoldsUpdated()) ++updateListVersion_;
}

void View::ChildrenChanged() {
    ++structureVersion_;
    MarkLayoutDirty();
}

void View::MarkLayoutDirty() {
    if (layout_) layout_->MarkDirty();
}

// Marks this view's layout and its parent's, then goes down through stretched children only; a
// child of fixed size keeps its size, so the walk stops there.
void View::SizeChanged() {
    MarkLayoutDirty();
    if (parent_) parent_->MarkLayoutDirty();
    // Children that stretch change size with this view.
    for (const auto& c : children_)
        if (c->StretchesX() || c->StretchesY()) c->SizeChanged();
}

// ---- Rectangle ----

void View::SetAnchors(Vec2 min, Vec2 max) {
    if (anchorMin_ == min && anchorMax_ == max) return;
    anchorMin_ = min;
    anchorMax_ = max;
    SizeChanged();
}

void View::StretchToParent() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    anchoredPosition_ = {0, 0};
    sizeDelta_ = {0, 0};
    SizeChanged();
}

// A move changes no size, so no layout is marked.
void View::SetAnchoredPosition(Vec2 position) { anchoredPosition_ = position; }

void View::SetSizeDelta(Vec2 delta) {
    if (sizeDelta_ == delta) return;
    sizeDelta_ = delta;
    SizeChanged();
}

// Moves the minimum corner and holds the maximum one. With pivot 0.5 and a shift of 10, the
// position gains 5 and the size loses 10: the lower edge moves by 5 + 5 and the upper by 5 - 5.
void View::SetOffsetMin(Vec2 offset) {
    const Vec2 shift = offset - OffsetMin();
    anchoredPosition_ += shift.Scale(Vec2{1, 1} - pivot_);
    SetSizeDelta(sizeDelta_ - shift);
}

// The mirror case: with pivot 0.5 and a shift of 10, position gains 5 and size gains 10, so the
// lower edge stays.
void View::SetOffsetMax(Vec2 offset) {
    const Vec2 shift = offset - OffsetMax();
    anchoredPosition_ += shift.Scale(pivot_);
    SetSizeDelta(sizeDelta_ + shift);
}

// Zero for a root, whose size is therefore its size delta whatever its anchors are.
Vec2 View::ParentSize() const { return parent_ ? parent_->Size() : Vec2{0, 0}; }

Vec2 View::SizeIn(Vec2 parentSize) const { return parentSize.Scale(anchorMax_ - anchorMin_) + sizeDelta_; }

Vec2 View::Size() const {
    // Only stretched axes depend on the parent; most views are not stretched.
    if (!StretchesX() && !StretchesY()) return sizeDelta_;
    return SizeIn(ParentSize());
}

// The inverse of SizeIn: solves for the delta that gives this size under the present parent. A
// stretched view will still follow later changes of the parent.
void View::SetSize(Vec2 size) {
    const Vec2 ps = (StretchesX() || StretchesY()) ? ParentSize() : Vec2{0, 0};
    SetSizeDelta(size - ps.Scale(anchorMax_ - anchorMin_));
}

// The pivot is the origin: a width of 100 with pivot 0.25 runs from -25 to 75.
Rect View::LocalRect() const {
    const Vec2 s = Size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The point that the anchored position is measured from, in the parent's space, whose origin is
// the parent's pivot. In a parent 200 wide with pivot 0.5, anchors both at 1 give -100 + 200 =
// 100, the far edge.
Vec2 View::AnchorReference(Vec2 parentSize, Vec2 parentPivot) const {
    const Vec2 parentMin = -parentPivot.Scale(parentSize);
    return parentMin + parentSize.Scale(anchorMin_ + (anchorMax_ - anchorMin_).Scale(pivot_));
}

Vec2 View::LocalPosition() const {
    if (!parent_) return anchoredPosition_;
    return AnchorReference(parent_->Size(), parent_->pivot_) + anchoredPosition_;
}

void View::SetLocalPosition(Vec2 position) {
    if (!parent_) {
        anchoredPosition_ = position;
        return;
    }
    anchoredPosition_ = position - AnchorReference(parent_->Size(), parent_->pivot_);
}

void View::SetLocalScale(Vec2 scale) { scale_ = scale; }

void View::SetRotation(float degrees) { rotation_ = degrees; }

// Takes the parent's size and pivot as arguments, so that a walk from the root can pass on what it
// has already worked out.
Affine2 View::LocalMatrixIn(Vec2 parentSize, Vec2 parentPivot) const {
    return Affine2::Trs(AnchorReference(parentSize, parentPivot) + anchoredPosition_, rotation_, scale_);
}

Affine2 View::LocalMatrix() const {
    if (!parent_) return Affine2::Trs(anchoredPosition_, rotation_, scale_);
    return LocalMatrixIn(parent_->Size(), parent_->pivot_);
}

Affine2 View::LocalToWorldMatrix() const {
    // Walk down from the root once, carrying each parent's size, instead of climbing for every level.
    constexpr std::size_t kMaxDepth = 64;
    std::array<const View*, kMaxDepth> chain{};
    std::size_t depth = 0;
    for (const View* v = this; v; v = v->parent_) {
        // A chain longer than the array falls back to climbing, which gives the same product but
        // works out parent sizes again at each level.
        if (depth == kMaxDepth) {
            Affine2 m = LocalMatrix();
            for (const View* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
            return m;
        }
        chain[depth++] = v;
    }
    // The last entry is the root, which ignores its anchors: position and size delta are used
    // directly.
    const View* top = chain[depth - 1];
    Affine2 m = Affine2::Trs(top->anchoredPosition_, top->rotation_, top->scale_);
    Vec2 size = top->sizeDelta_;
    Vec2 pivot = top->pivot_;
    for (std::size_t i = depth - 1; i-- > 0;) {
        const View* v = chain[i];
        // `size` and `pivot` must still be the parent's here; they become this view's only
        // afterwards, for the next level down.
        m = m * v->LocalMatrixIn(size, pivot);
        size = v->SizeIn(size);
        pivot = v->pivot_;
    }
    return m;
}

Vec2 View::WorldPosition() const {
    const Affine2 m = LocalToWorldMatrix();
    return {m.tx, m.ty};
}

// A root's anchored position is its world position; other views convert through the parent's
// matrix.
void View::SetWorldPosition(Vec2 world) {
    if (!parent_) {
        anchoredPosition_ = world;
        return;
    }
    SetLocalPosition(parent_->WorldToLocal(world));
}

Vec2 View::LocalToWorld(Vec2 local) const { return LocalToWorldMatrix().Apply(local); }

Vec2 View::WorldToLocal(Vec2 world) const { return LocalToWorldMatrix().Inverse().Apply(world); }

bool View::ContainsWorldPoint(Vec2 world) const {
    const Affine2 m = LocalToWorldMatrix();
    // A view flattened by a zero scale has no inverse matrix and contains no point.
    if (m.Determinant() == 0) return false;
    return LocalRect().Contains(m.Inverse().Apply(world));
}

// Starts at the minimum corner and goes round along y first; `out` must have room for four points.
void View::WorldCorners(Vec2 out[4]) const {
    const Affine2 m = LocalToWorldMatrix();
    const Rect r = LocalRect();
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.y + r.height});
    out[2] = m.Apply({r.x + r.width, r.y + r.height});
    out[3] = m.Apply({r.x + r.width, r.y});
}

// ---- Components ----

Component& View::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.owner_ = this;
    components_.push_back(std::move(component));
    ForgetComponentKinds();
    ++structureVersion_;
    if (auto* group = dynamic_cast<FadingGroup*>(&ref)) {
        // The first group sets one bit and a second sets the other, which sends readers from the
        // cached pointer to a search of the components.
        kinds_ |= (kinds_ & kHasFadingGroup) ? kManyFadingGroups : kHasFadingGroup;
        if (!fadingGroup_) fadingGroup_ = group;
    }
    if (dynamic_cast<const RectMask*>(&ref)) kinds_ |= kHasRectMask;
    if (dynamic_cast<const Graphic*>(&ref) || dynamic_cast<const Button*>(&ref)) kinds_ |= kHasTouchTarget;
    if (!layout_)
        if (auto* group = dynamic_cast<LayoutGroup*>(&ref)) layout_ = group;
    if (auto* animator = dynamic_cast<Animator*>(&ref)) {
        if (!animator_) animator_ = animator;
        ++animatorCount_;
    }
    if (dynamic_cast<const Animator*>(&ref) || dynamic_cast<const LayoutGroup*>(&ref)) ++updateListVersion_;
    // Owner, caches and versions are settled before the component's own code runs, and attaching
    // comes before activation.
    ref.OnAttach();
    if (activeInHierarchy_ && ref.enabled_) ref.OnActivated();
    if (dynamic_cast<LayoutElement*>(&ref) && parent_) parent_->MarkLayoutDirty();
    return ref;
}

bool View::Remove(Component& component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    if (it == components_.end()) return false;
    // Deactivated while still in the list, so the callback finds the view complete.
    if (activeInHierarchy_ && component.enabled_) component.OnDeactivated();
    // Kept alive until the end of the method, because its kind is tested below after it has left
    // the list.
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
    ForgetComponentKinds();
    ++structureVersion_;
    if (dynamic_cast<const Animator*>(owned.get()) || dynamic_cast<const LayoutGroup*>(owned.get()))
        ++updateListVersion_;
    RefreshCachedComponents();
    if (dynamic_cast<LayoutElement*>(owned.get()) && parent_) parent_->MarkLayoutDirty();
    return true;
}

// Rebuilt from nothing, since the removed component may have been the cached one and the next of
// its kind must take over. The rules have to match those in Attach.
void View::RefreshCachedComponents() {
    layout_ = nullptr;
    animator_ = nullptr;
    animatorCount_ = 0;
    kinds_ = 0;
    fadingGroup_ = nullptr;
    for (const auto& c : components_) {
        if (auto* group = dynamic_cast<FadingGroup*>(c.get())) {
            kinds_ |= (kinds_ & kHasFadingGroup) ? kManyFadingGroups : kHasFadingGroup;
            if (!fadingGroup_) fadingGroup_ = group;
        }
        if (dynamic_cast<const RectMask*>(c.get())) kinds_ |= kHasRectMask;
        if (dynamic_cast<const Graphic*>(c.get()) || dynamic_cast<const Button*>(c.get())) kinds_ |= kHasTouchTarget;
        if (!layout_)
            if (auto* group = dynamic_cast<LayoutGroup*>(c.get())) layout_ = group;
        if (auto* animator = dynamic_cast<Animator*>(c.get())) {
            if (!animator_) animator_ = animator;
            ++animatorCount_;
        }
    }
}

const FadingGroup* View::SoleFadingGroup() const {
    // One group is the rule; it is kept at hand like the layout group.
    return (kinds_ & kManyFadingGroups) ? nullptr : fadingGroup_;
}

// The product over this view and its ancestors: two enabled groups at 0.5 give 0.25. Disabled
// groups do not count.
float View::EffectiveAlpha() const {
    float alpha = 1;
    for (const View* v = this; v; v = v->parent_) {
        if (!(v->kinds_ & kHasFadingGroup)) continue;
        if (const FadingGroup* g = v->SoleFadingGroup()) {
            if (g->Enabled()) alpha *= g->Alpha();
            continue;
        }
        for (const auto& c : v->components_)
            if (c->enabled_)
                if (auto* g = dynamic_cast<const FadingGroup*>(c.get())) alpha *= g->Alpha();
    }
    return alpha;
}

// One enabled group that does not block, here or on an ancestor, is enough to answer false.
bool View::BlocksRaycastsInHierarchy() const {
    for (const View* v = this; v; v = v->parent_) {
        if (!(v->kinds_ & kHasFadingGroup)) continue;
        if (const FadingGroup* g = v->SoleFadingGroup()) {
            if (g->Enabled() && !g->BlocksRaycasts()) return false;
            continue;
        }
        for (const auto& c : v->components_)
            if (c->enabled_)
                if (auto* g = dynamic_cast<const FadingGroup*>(c.get()); g && !g->BlocksRaycasts()) return false;
    }
    return true;
}

// Also needs agreement along the whole chain: an enabled non-interactable group on an ancestor
// disables everything below it.
bool View::InteractableInHierarchy() const {
    for (const View* v = this; v; v = v->parent_) {
        if (!(v->kinds_ & kHasFadingGroup)) continue;
        if (const FadingGroup* g = v->SoleFadingGroup()) {
            if (g->Enabled() && !g->Interactable()) return false;
            continue;
        }
        for (const auto& c : v->components_)
            if (c->enabled_)
                if (auto* g = dynamic_cast<const FadingGroup*>(c.get()); g && !g->Interactable()) return false;
    }
    return true;
}

bool View::ClipsChildren() const {
    // The bit records that a mask is attached, not that it is enabled, so the components are still
    // checked when it is set.
    if (!(kinds_ & kHasRectMask)) return false;
    for (const auto& c : components_)
        if (c->enabled_ && dynamic_cast<const RectMask*>(c.get())) return true;
    return false;
}

// ---- Tasks ----

TaskRunner& View::Tasks() {
    if (!tasks_) {
        tasks_ = std::make_unique<TaskRunner>();
        // Activity changes reach only a runner that exists, so one made in a hidden view must be
        // told here.
        if (!activeInHierarchy_) tasks_->SetActive(false);
    }
    return *tasks_;
}

// ---- Cloning ----

std::unique_ptr<View> View::CloneTree() const {
    auto copy = std::make_unique<View>(name_);
    copy->anchorMin_ = anchorMin_;
    copy->anchorMax_ = anchorMax_;
    copy->pivot_ = pivot_;
    copy->anchoredPosition_ = anchoredPosition_;
    copy->sizeDelta_ = sizeDelta_;
    copy->scale_ = scale_;
    copy->rotation_ = rotation_;
    copy->activeSelf_ = activeSelf_;
    // The copy starts as a root, so its own flag decides. It is set before children and components
    // are added, because both take their activity from it.
    copy->activeInHierarchy_ = activeSelf_;
    copy->children_.reserve(children_.size());
    for (const auto& c : children_) copy->AddChild(c->CloneTree());
    // Components after the children, so that a component looking for its child views finds them.
    copy->components_.reserve(components_.size());
    for (const auto& c : components_) {
        std::unique_ptr<Component> cc = c->Clone();
        // A component whose Clone returns null is left out of the copy.
        if (!cc) continue;
        // Set before Attach, so a disabled component gets no activation call.
        cc->enabled_ = c->enabled_;
        copy->Attach(std::move(cc));
    }
    return copy;
}

// Walks both trees in step once the copy is whole, so a component can look up its counterpart
// views from the two roots.
void View::FinishClone(const View& original, View& copy, const View& originalRoot, View& copyRoot) {
    std::size_t j = 0;
    for (const auto& c : original.components_) {
        // Components that were not copied are absent from the copy; match the rest by order and kind.
        if (j < copy.components_.size() && copy.components_[j]->TypeName() == c->TypeName()) {
            // With A, B, C in the original and A, C in the copy, B does not match C and is passed
            // over, then C matches.
            copy.components_[j]->OnCloned(originalRoot, copyRoot, *c);
            ++j;
        }
    }
    for (std::size_t i = 0; i < original.children_.size() && i < copy.children_.size(); ++i)
        FinishClone(*original.children_[i], *copy.children_[i], originalRoot, copyRoot);
}

std::unique_ptr<View> View::Clone() const {
    std::unique_ptr<View> copy = CloneTree();
    FinishClone(*this, *copy, *this, *copy);
    return copy;
}

// The copy is finished as a separate tree before it joins `parent`, which then owns it.
View& View::CloneUnder(View& parent) const { return parent.AddChild(Clone()); }

}  // namespace engine::ui
