#pragma once

#include <memory>
#include <string_view>

namespace engine::ui {

class View;

// Behaviour or content attached to a view (an image, a button, a panel's controller, ...).
// A view owns its components; a component belongs to exactly one view for its whole life.
class Component {
public:
    Component() = default;
    Component(const Component&) = default;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // The view this component is attached to.
    View& Owner() const { return *owner_; }
    // False until the component has been attached to a view.
    bool Attached() const { return owner_ != nullptr; }

    // Disabled components are skipped by drawing, hit testing and updates; the view stays.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // The name templates use for this kind of component ("Image", "Button", ...).
    virtual std::string_view TypeName() const = 0;

    // A copy for a cloned view, or nullptr when this kind is not copied with its view (a controller
    // added by code is added again by that code). Handlers registered at run time are never copied.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

protected:
    // Called once the component sits on its view.
    virtual void OnAttach() {}
    // Called when the view becomes active in the hierarchy (or the component is enabled on an active view)
    // and when it stops being so.
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}
    // Called after a clone of the whole subtree has been built, so that references to other views can be
    // mapped from the original subtree to the copy.
    virtual void OnCloned(const View& originalRoot, View& copyRoot, const Component& original) {
        (void)originalRoot;
        (void)copyRoot;
        (void)original;
    }

private:
    friend class View;
    View* owner_ = nullptr;
    bool enabled_ = true;
};

// Implements Clone for a component that is copied with its view by its copy constructor.
template <class Derived, class Base = Component>
class CopyableComponent : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine::ui
