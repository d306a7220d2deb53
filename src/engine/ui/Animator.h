#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Component.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {

class View;
class FadingGroup;
class Graphic;
class Image;

// How a keyed value moves from one key to the next.
enum class Easing { Linear, EaseIn, EaseOut, EaseInOut, Step };
// What a track animates on its target view.
enum class TrackProperty {
    Position,    // anchored position (x, y)
    Scale,       // local scale (x, y)
    Rotation,    // degrees (x)
    Alpha,       // the fading group's alpha, else the graphic's colour alpha (x)
    Active,      // shown when x ≥ 0.5 (always stepped)
    FillAmount,  // the image's fill amount (x)
    Size,        // rectangle size (x, y)
};
// A parameter's kind.
enum class ParameterType { Bool, Int };
// How a condition compares a parameter with its threshold.
enum class ConditionOp { IsTrue, IsFalse, Equals, NotEquals, Greater, Less };

// One key of a track: the value at a time; `easing` shapes the way to the next key.
struct Keyframe {
    float time = 0;
    Vec2 value;
    Easing easing = Easing::Linear;
};

// The keyed values of one property of one view below the animator ("" is the animator's own view).
struct Track {
    std::string path;
    TrackProperty property = TrackProperty::Position;
    std::vector<Keyframe> keys;  // sorted by time
};

// A call by name at a time of a state.
struct AnimationEvent {
    float time = 0;
    std::string function;
};

struct AnimationState {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<AnimationEvent> events;  // sorted by time
};

struct Condition {
    std::string parameter;
    ConditionOp op = ConditionOp::IsTrue;
    int threshold = 0;
    int parameterIndex = -1;  // set by AnimatorController::Prepare
};

// A move from one state (or from any state) to another: when every condition holds and, with an exit
// time, once the state has played that far (normalized time; 1 is the end of one pass).
struct Transition {
    std::string from;  // "" means any state
    std::string to;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    int fromIndex = -1;  // set by AnimatorController::Prepare; -1 for any state
    int toIndex = -1;
};

struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    int defaultValue = 0;
};

// The shared, unchanging description of an animation controller (built from a template).
struct AnimatorController {
    std::vector<AnimationState> states;
    std::vector<Parameter> parameters;
    std::vector<Transition> transitions;
    std::string defaultState;

    bool prepared = false;

    // Index of a state or parameter by name, -1 when there is none.
    int StateIndex(std::string_view name) const;
    int ParameterIndex(std::string_view name) const;
    // Checks the description and readies it for playing (sorts keys and events, resolves names to
    // indices). Returns "" when it is sound, else what is wrong with it.
    std::string Prepare();
};

// Implemented by components that take the animator's events: each event calls OnAnimationEvent with its
// function name on every such component of the animator's view.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(std::string_view function) = 0;
};

// Plays the states of a controller on its view's subtree: advances the current state each update, fires
// its events, follows the transitions and applies the tracks. On becoming active it starts again from the
// default state (the parameters keep their values).
class Animator : public CopyableComponent<Animator> {
public:
    using EventHandler = std::function<void()>;

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    // A copy shares the controller, keeps the parameters and starts at the default state; event handlers
    // registered at run time are not copied.
    Animator(const Animator& other);
    ~Animator() override;

    std::string_view TypeName() const override { return "Animator"; }

    // Where the per-frame update list of its tree last put this animator (kept by UiSystem; not copied).
    struct UpdateSlot {
        std::uint64_t gathering = 0;  // which gathering of a tree's animators (0: none)
        std::uint32_t index = 0;      // the place in that gathering's list
    };
    UpdateSlot updateSlot;

    const AnimatorController* Controller() const { return controller_.get(); }
    void SetController(std::shared_ptr<const AnimatorController> controller);

    // Switches to a state at once, from its start; false (logged) for an unknown state.
    bool Play(std::string_view state, float normalizedTime = 0);
    // The current state's name ("" without a controller).
    std::string_view CurrentState() const;
    bool IsInState(std::string_view state) const { return CurrentState() == state; }
    // Passes played of the current state: 0.5 halfway through the first, 1 at its end; a looping state
    // goes on counting (2.25 a quarter into its third pass).
    float NormalizedTime() const;
    // Seconds into the current pass of the current state.
    float StateTime() const { return static_cast<float>(time_); }

    // Parameters; an unknown name or a wrong kind is logged and ignored (getters return false / 0).
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Calls `handler` for events naming `function`, besides the receivers on the view.
    void On(std::string function, EventHandler handler);
    void Off(std::string_view function);

    // Advances by `dt` seconds: transitions whose conditions hold are taken first, then time moves on,
    // firing each event whose time is crossed exactly once and in time order (also across loops and
    // exit-time transitions within one long step), and the tracks are applied.
    void Update(float dt);
    // Applies the tracks at the current time without advancing.
    void Sample();

    // True while an update would change nothing: a finished state with its end values written and no
    // transition that holds. Leaving rest (a parameter or the state changing) counts in WakeCount.
    bool AtRest() const { return atRest_; }
    // How many times any animator has left rest; an update pass that skips resting animators looks again
    // when it moves.
    static std::uint64_t WakeCount();

    // Speed multiplier for the time given to Update.
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

protected:
    void OnActivated() override;

private:
    struct Binding {
        View* view = nullptr;
        Component* component = nullptr;  // the image, graphic or fading group a track writes to
        // The same component by its kind (one of them set), so a frame's writes need no cast.
        FadingGroup* group = nullptr;
        Graphic* graphic = nullptr;
        Image* image = nullptr;
    };

    void Enter(int state, double time);
    void Wake();
    bool TakeConditionTransition();
    bool ConditionsHold(const Transition& t) const;
    // Moves the play head to `target` seconds played in the current state, firing the events crossed.
    // False when the animator was destroyed or switched state by an event.
    bool AdvanceTo(double target, const bool& destroyed);
    // Runs one event; false when it destroyed the animator or changed its state.
    bool Fire(const AnimationEvent& e, const bool& destroyed);
    void Bind();
    void Apply();
    double Played() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<int> values_;  // one per parameter
    int state_ = -1;
    bool conditionsAtRest_ = false;  // no condition transition held at the current parameters and state
    bool atRest_ = false;            // settled, and no exit-time transition held: an update changes nothing
    double time_ = 0;          // seconds into the current pass
    int loops_ = 0;            // passes completed (looping states)
    bool finished_ = false;    // a non-looping state has reached its end
    bool settled_ = false;     // finished and its final values applied: nothing left to write
    bool passStart_ = true;    // at the first instant of a pass: events at this time are still due
    unsigned epoch_ = 0;       // bumped on every state change
    float speed_ = 1;
    std::map<std::string, EventHandler, std::less<>> handlers_;
    bool* destroyedFlag_ = nullptr;

    // Track targets resolved to views; looked up again when any tree changes shape.
    std::vector<Binding> targets_;
    std::uint64_t boundVersion_ = 0;
    int boundState_ = -1;
};

}  // namespace engine::ui
