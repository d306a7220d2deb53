#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/TaskRunner.h"
#include "engine/ui/Component.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {

class View;
class LayoutGroup;
class Animator;
class FadingGroup;

// The views whose SetActive changed their activity in the hierarchy since the trees last changed shape,
// oldest first, so per-frame lists of the active views can mend just those subtrees. The list is begun again
// at each such change (`structure` is the View::UpdateListVersion its entries belong to); `epoch` moves
// when entries were lost (a listed view destroyed, or too many entries), and then the lists must gather
// again in full.
struct ViewActivityLog {
    std::uint64_t structure = 0;
    std::uint64_t epoch = 1;
    std::vector<View*> views;
};

// A reference to a view that reads as null once the view is destroyed.
class ViewRef {
public:
    ViewRef() = default;
    View* Get() const { return slot_ ? *slot_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    View* operator->() const { return Get(); }
    bool operator==(const ViewRef& o) const { return Get() == o.Get(); }

private:
    friend class View;
    explicit ViewRef(std::shared_ptr<View*> slot) : slot_(std::move(slot)) {}
    std::shared_ptr<View*> slot_;
};

// A node of the view tree: a named rectangle with children in sibling order (later siblings are drawn on
// top), an active flag and components.
//
// Coordinates are canvas units with y up. A view's local space has its origin at the view's pivot; its
// local position is where that pivot sits in the parent's local space. The rectangle follows the usual
// anchor model: anchorMin/anchorMax are fractions of the parent's rectangle; where they coincide on an axis,
// the size on that axis is the view's own, and where they differ the view stretches with the parent, with
// offsetMin (lower-left) and offsetMax (upper-right) the distances of its corners from the anchors.
class View {
public:
    explicit View(std::string name = "View");
    View(const View&) = delete;
    View& operator=(const View&) = delete;
    ~View();

    // ---- Name and hierarchy ----

    const std::string& Name() const { return name_; }
    void SetName(std::string name);

    View* Parent() const { return parent_; }
    // The top of the tree this view belongs to.
    View& Root();
    std::size_t ChildCount() const { return children_.size(); }
    View* Child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    std::span<const std::unique_ptr<View>> Children() const { return children_; }

    // Creates an empty child, last among the siblings.
    View& CreateChild(std::string name);
    // Takes ownership of a parentless view and inserts it at `index` (-1 or past the end: last).
    View& AddChild(std::unique_ptr<View> child, int index = -1);
    // Removes this view from its parent and hands it over; nullptr for a root.
    std::unique_ptr<View> Detach();
    // Moves this view (which must have a parent) under `newParent`, last among its children. With
    // `worldPositionStays` the view keeps its place on the canvas. Refused (false, logged) for a root, or when
    // `newParent` lies inside this view.
    bool SetParent(View& newParent, bool worldPositionStays = false);
    // Destroys this view and its subtree, removing it from its parent. A root is owned by whoever created it
    // and is only emptied of children.
    void Destroy();
    // Destroys every child.
    void DestroyChildren();

    // Position among the siblings, 0 first (drawn first, behind the others).
    int SiblingIndex() const;
    // Moves the view among its siblings; out-of-range indices are clamped.
    void SetSiblingIndex(int index);
    // Brings the view to the front: last among its siblings.
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // The descendant at a slash-separated name path ("Top/Gold/Text"), each step the first child of that
    // name in sibling order, inactive ones included; "" is this view. nullptr when any step is missing.
    View* Find(std::string_view path) const;
    // The first descendant (depth first, in sibling order) with that name.
    View* FindDeep(std::string_view name) const;
    // The names from the root down to this view, slash separated (the root's own name first).
    std::string Path() const;
    // The path of this view below `ancestor` ("" for the ancestor itself); empty when not below it.
    std::string PathFrom(const View& ancestor) const;
    // True when this view is `other` or lies inside it.
    bool IsInside(const View& other) const;

    // A reference that becomes null when this view is destroyed.
    ViewRef Ref();

    // ---- Active flags ----

    bool ActiveSelf() const { return activeSelf_; }
    // Active itself and every ancestor active.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // ---- Rectangle ----

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    // Sets both anchors; the view keeps its anchored position and size delta.
    void SetAnchors(Vec2 min, Vec2 max);
    bool StretchesX() const { return anchorMin_.x != anchorMax_.x; }
    bool StretchesY() const { return anchorMin_.y != anchorMax_.y; }
    // Anchors that coincide on both axes at `anchor` (no stretching).
    void SetAnchor(Vec2 anchor) { SetAnchors(anchor, anchor); }
    // Stretches over the whole parent (anchors 0,0 and 1,1, no offsets).
    void StretchToParent();

    // The pivot as a fraction of the rectangle (0.5, 0.5 is the centre).
    Vec2 Pivot() const { return pivot_; }
    // Changes the pivot; the anchored position stays, so the rectangle moves around the pivot point.
    void SetPivot(Vec2 pivot) { pivot_ = pivot; }

    // Position of the pivot relative to the anchors' reference point.
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 position);
    // Size minus the anchored area's size (the size itself when the anchors coincide).
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 delta);
    // Corner offsets from the anchors: offsetMin for the lower-left corner, offsetMax for the upper-right.
    Vec2 OffsetMin() const { return anchoredPosition_ - sizeDelta_.Scale(pivot_); }
    Vec2 OffsetMax() const { return anchoredPosition_ + sizeDelta_.Scale(Vec2{1, 1} - pivot_); }
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);

    // The rectangle's size (for a stretched axis, from the parent's current size).
    Vec2 Size() const;
    // Makes the rectangle this size (adjusting the size delta on stretched axes).
    void SetSize(Vec2 size);
    void SetWidth(float width) { SetSize({width, Size().y}); }
    void SetHeight(float height) { SetSize({Size().x, height}); }
    // The rectangle in local space (the pivot at the origin).
    Rect LocalRect() const;

    // Where the pivot sits in the parent's local space (relative to the parent's pivot).
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 position);
    Vec2 LocalScale() const { return scale_; }
    void SetLocalScale(Vec2 scale);
    // Rotation about the pivot in degrees, counter-clockwise.
    float Rotation() const { return rotation_; }
    void SetRotation(float degrees);

    // The pivot's position on the canvas.
    Vec2 WorldPosition() const;
    // Moves the view so that its pivot lands at a canvas point.
    void SetWorldPosition(Vec2 world);
    // Maps between this view's local space and the canvas.
    Vec2 LocalToWorld(Vec2 local) const;
    Vec2 WorldToLocal(Vec2 world) const;
    // The map from local space to the canvas.
    Affine2 LocalToWorldMatrix() const;
    // The map from local space to the parent's local space.
    Affine2 LocalMatrix() const;
    // True when a canvas point lies inside the rectangle.
    bool ContainsWorldPoint(Vec2 world) const;
    // The rectangle's corners on the canvas: lower-left, upper-left, upper-right, lower-right.
    void WorldCorners(Vec2 out[4]) const;

    // The same computations for a walk down the tree that already knows the parent's size and pivot, so a
    // renderer need not climb to the root for every view.
    Vec2 SizeIn(Vec2 parentSize) const;
    Affine2 LocalMatrixIn(Vec2 parentSize, Vec2 parentPivot) const;

    // ---- Components ----

    // Attaches a new component of type T.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "views hold components");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // Attaches a component made elsewhere (a template, a clone).
    Component& Attach(std::unique_ptr<Component> component);
    // The first component that is a T (or derives from it), nullptr when none.
    template <class T>
    T* Get() const {
        // Answers are remembered per kind until the components change: a dynamic_cast over every
        // component, asked many times a frame of the same views, was a large part of a frame.
        const void* key = &kTypeKey<T>;
        for (const TypeCacheEntry& e : typeCache_)
            if (e.key == key) return static_cast<T*>(e.component);
        T* found = nullptr;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) {
                found = t;
                break;
            }
        // Kept in place (no allocation); past its room the oldest answer makes way.
        typeCache_[typeCacheNext_] = {key, const_cast<void*>(static_cast<const void*>(found))};
        typeCacheNext_ = static_cast<std::uint8_t>((typeCacheNext_ + 1) % typeCache_.size());
        return found;
    }
    // The first T on this view, else added.
    template <class T>
    T& GetOrAdd() {
        if (T* t = Get<T>()) return *t;
        return Add<T>();
    }
    // Every component that is a T.
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // The first T on this view or a descendant (depth first); inactive views are searched when asked.
    template <class T>
    T* GetInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = Get<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->GetInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // The first T on this view or an ancestor.
    template <class T>
    T* GetInParent() const {
        for (const View* v = this; v; v = v->parent_)
            if (T* t = v->Get<T>()) return t;
        return nullptr;
    }
    // Removes and destroys a component of this view; false when it is not one of them.
    bool Remove(Component& component);
    std::span<const std::unique_ptr<Component>> Components() const { return components_; }

    // ---- Derived state used by drawing, input and updates ----

    // The product of the fading-group alphas of this view and its ancestors.
    float EffectiveAlpha() const;
    // False when a fading group on this view or above takes no touches.
    bool BlocksRaycastsInHierarchy() const;
    // False when a fading group on this view or above is not interactable.
    bool InteractableInHierarchy() const;
    // True when drawing and touches of the descendants are cut to this view's rectangle.
    bool ClipsChildren() const;
    // False when no fading group is attached (its walks may pass this view over).
    bool HasFadingGroup() const { return kinds_ & kHasFadingGroup; }
    // The fading group when exactly one is attached, else null.
    const FadingGroup* SoleFadingGroup() const;
    // False when neither a graphic nor a button is attached (nothing here can take a touch).
    bool HasTouchTarget() const { return kinds_ & kHasTouchTarget; }

    // ---- Tasks ----

    // The tasks owned by this view (created on first use). They run only while the view is active in the
    // hierarchy: deactivating it, or an ancestor, ends them; destroying the view ends them too.
    TaskRunner& Tasks();
    bool HasTasks() const { return tasks_ != nullptr; }

    // ---- Cloning ----

    // An independent deep copy of this subtree (names, rectangles, flags, copyable components, animators)
    // placed last under `parent`. Handlers added at run time are not copied.
    View& CloneUnder(View& parent) const;
    // The same, as a parentless tree.
    std::unique_ptr<View> Clone() const;

    // ---- Layout ----

    // Asks the layout group on this view (if any) to lay its children out again on the next update.
    void MarkLayoutDirty();
    // The layout group on this view, if any (kept at hand for the per-frame update).
    LayoutGroup* Layout() const { return layout_; }
    // The first animator on this view, if any (kept at hand for the per-frame update).
    Animator* FirstAnimator() const { return animator_; }
    // How many animators the view holds (normally 0 or 1).
    int AnimatorCount() const { return animatorCount_; }

    // Incremented whenever any tree changes shape (views added, removed, renamed, reordered), so that
    // cached lookups by path know to look again.
    static std::uint64_t StructureVersion() { return structureVersion_; }
    // Incremented whenever any view becomes active or inactive in its hierarchy, so that per-frame lists of
    // the active views know to gather again.
    static std::uint64_t ActivityVersion() { return activityVersion_; }

    // Incremented whenever a change of shape may change a tree's lists of animators and layout groups (one
    // is attached or removed, or a subtree holding one is added, removed or moved); renames and other
    // components leave it.
    static std::uint64_t UpdateListVersion() { return updateListVersion_; }
    // The views whose SetActive changed their activity in the hierarchy since the trees last changed shape.
    using ActivityLog = ViewActivityLog;
    static const ActivityLog& ActivityChanges() { return activityLog_; }
    // Makes the log's room at once (a per-frame list does, before its first frame), so that the first view
    // shown allocates nothing.
    static void ReserveActivityLog();

private:
    friend class Component;
    void RefreshActiveInHierarchy(bool parentActive);
    void NotifyActivation(bool active);
    void ChildrenChanged();
    void SizeChanged();
    void OnComponentEnabledChanged(Component& c);
    void RefreshCachedComponents();
    Vec2 AnchorReference(Vec2 parentSize, Vec2 parentPivot) const;
    Vec2 ParentSize() const;
    std::unique_ptr<View> CloneTree() const;
    static void FinishClone(const View& original, View& copy, const View& originalRoot, View& copyRoot);

    std::string name_;
    View* parent_ = nullptr;
    std::vector<std::unique_ptr<View>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // The last component kinds asked for with Get: the kind's key and the answer (null for none).
    struct TypeCacheEntry {
        const void* key = nullptr;
        void* component = nullptr;
    };
    mutable std::array<TypeCacheEntry, 4> typeCache_{};
    mutable std::uint8_t typeCacheNext_ = 0;
    void ForgetComponentKinds() {
        typeCache_ = {};
        typeCacheNext_ = 0;
    }
    // A distinct address per component kind, the key of `typeCache_`.
    template <class T>
    static inline char kTypeKey = 0;
    // Which of the kinds the per-view walks look for are attached (kHas… bits), so views without them are
    // passed over without looking at their components.
    static constexpr std::uint8_t kHasFadingGroup = 1;
    static constexpr std::uint8_t kHasRectMask = 2;
    static constexpr std::uint8_t kHasTouchTarget = 4;  // an image, a text or a button
    static constexpr std::uint8_t kManyFadingGroups = 8;
    std::uint8_t kinds_ = 0;
    FadingGroup* fadingGroup_ = nullptr;  // the first fading group, if any
    std::unique_ptr<TaskRunner> tasks_;
    std::shared_ptr<View*> refSlot_;
    LayoutGroup* layout_ = nullptr;
    Animator* animator_ = nullptr;
    int animatorCount_ = 0;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{0, 0};
    Vec2 sizeDelta_{100, 100};
    Vec2 scale_{1, 1};
    float rotation_ = 0;

    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;

    static inline std::uint64_t structureVersion_ = 1;
    static inline std::uint64_t activityVersion_ = 1;
    static inline ActivityLog activityLog_;
    static inline std::uint64_t updateListVersion_ = 1;
    // True when the subtree holds an animator or a layout group.
    bool HoldsUpdated() const;
    void SubtreeMoved(const View& subtree);
    static void LogActivityChange(View& view);
    bool inActivityLog_ = false;  // entered in the log at some time (its destruction must clear the log)
};

}  // namespace engine::ui
