#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/View.h"

namespace engine::ui {
namespace detail {
// The animator lists of the update passes under way (nested when an event runs another update); a
// destroyed animator blanks its entries so no pass calls it.
std::vector<std::vector<Animator*>*>& AnimatorUpdateLists() {
    // Only pointers to the lists are held, so a list has to outlive its entry here: the Animator
    // destructor walks through them all.
    static std::vector<std::vector<Animator*>*> lists;
    return lists;
}
}  // namespace detail

namespace {
std::uint64_t wakeCount = 0;

// Slack for comparing play-head times that were reached by adding frame times.
constexpr double kTimeSlack = 1e-7;
// A looping state skipped over by one enormous step fires its events for at most this many passes.
constexpr int kMaxLoopsPerUpdate = 1000;
// Exit-time transitions followed within one update, so that a ring of empty states cannot spin forever.
constexpr int kMaxTransitionsPerUpdate = 16;

// Gives the operator text for the messages Prepare returns.
const char* OpName(ConditionOp op) {
    switch (op) {
        case ConditionOp::IsTrue: return "true";
        case ConditionOp::IsFalse: return "false";
        case ConditionOp::Equals: return "==";
        case ConditionOp::NotEquals: return "!=";
        case ConditionOp::Greater: return ">";
        case ConditionOp::Less: return "<";
    }
    return "?";
}

// Maps linear progress u in 0..1 to eased progress. At u = 0.25 EaseIn gives 0.0625, EaseOut
// 0.4375 and EaseInOut 0.125; both halves of EaseInOut meet at 0.5. Step stays at 0, which holds
// the earlier key's value.
float Ease(Easing e, float u) {
    switch (e) {
        case Easing::Linear: return u;
        case Easing::EaseIn: return u * u;
        case Easing::EaseOut: return 1 - (1 - u) * (1 - u);
        case Easing::EaseInOut: return u < 0.5f ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
        case Easing::Step: return 0;
    }
    return u;
}

// Needs at least one key and keys sorted by time, both of which Prepare ensures. Times outside the
// keys take the first or last value.
Vec2 SampleTrack(const Track& track, float t) {
    const auto& keys = track.keys;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Few keys per track: a linear walk beats a search.
    std::size_t k = 0;
    while (k + 1 < keys.size() && keys[k + 1].time <= t) ++k;
    // The early returns leave t before the last key's time, so the walk stops in time for k + 1 to
    // exist. Where two keys share a time the later one is used from that time on, which makes a
    // jump: with keys at 0, 1, 1 and 2, t = 1 starts from the third.
    const Keyframe& a = keys[k];
    const Keyframe& b = keys[k + 1];
    // Active is an on/off value, so it is never blended, whatever easing the key names.
    if (track.property == TrackProperty::Active || a.easing == Easing::Step) return a.value;
    const float span = b.time - a.time;
    const float u = span > 0 ? Ease(a.easing, (t - a.time) / span) : 1;
    return a.value + (b.value - a.value) * u;
}
}  // namespace

// ---- Controller ----

int AnimatorController::StateIndex(std::string_view name) const {
    // The first match wins; Prepare relies on this to find duplicates.
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::ParameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Validates the controller, sorts keys and events, and turns names into indices. Returns an empty
// string on success or the first problem found; on failure the data may be partly rewritten, but
// prepared is not set by this call.
std::string AnimatorController::Prepare() {
    for (std::size_t i = 0; i < states.size(); ++i) {
        AnimationState& s = states[i];
        if (s.name.empty()) return "a state has no name";
        // For a repeated name the lookup returns the earlier index, which differs from i.
        if (StateIndex(s.name) != static_cast<int>(i)) return "state '" + s.name + "' is defined twice";
        // The negated comparison also catches NaN, and isfinite catches infinity.
        if (!(s.duration >= 0) || !std::isfinite(s.duration))
            return "state '" + s.name + "' has a negative or invalid duration";
        for (auto& t : s.tracks) {
            if (t.keys.empty()) return "a track of state '" + s.name + "' has no keys";
            // A stable sort keeps keys of equal time in their given order, which decides the value
            // on each side of a jump.
            std::stable_sort(t.keys.begin(), t.keys.end(),
                             [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        }
        for (auto& e : s.events) {
            if (e.function.empty()) return "an event of state '" + s.name + "' has no function";
            // An event past the end would never be crossed; it belongs at the end.
            e.time = std::clamp(e.time, 0.0f, s.duration);
        }
        // Sorting follows the clamping, so events moved to the end keep their given order: times
        // 0.5, 3 and 2 in a state of length 1 become 0.5, 1 and 1, with the one from 3 ahead of
        // the one from 2.
        std::stable_sort(s.events.begin(), s.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name.empty()) return "a parameter has no name";
        if (ParameterIndex(parameters[i].name) != static_cast<int>(i))
            return "parameter '" + parameters[i].name + "' is defined twice";
    }
    // A controller without states passes; the default lookup then gives -1 and the animator stays
    // idle.
    if (!states.empty()) {
        if (defaultState.empty()) defaultState = states.front().name;
        if (StateIndex(defaultState) < 0) return "default state '" + defaultState + "' does not exist";
    }
    for (auto& t : transitions) {
        // An empty source means "from any state" and is stored as -1, the same value a failed
        // lookup returns, so the next check looks at the name too.
        t.fromIndex = t.from.empty() ? -1 : StateIndex(t.from);
        if (!t.from.empty() && t.fromIndex < 0) return "transition from unknown state '" + t.from + "'";
        t.toIndex = StateIndex(t.to);
        if (t.toIndex < 0) return "transition to unknown state '" + t.to + "'";
        const std::string label = "transition " + (t.from.empty() ? std::string("any") : t.from) + " -> " + t.to;
        // An empty condition list counts as holding, so without an exit time such a transition
        // would be taken as soon as its source state was updated.
        if (t.conditions.empty() && !t.hasExitTime)
            return label + " has neither conditions nor an exit time";
        if (t.hasExitTime && (!(t.exitTime >= 0) || !std::isfinite(t.exitTime)))
            return label + " has an invalid exit time";
        for (auto& c : t.conditions) {
            c.parameterIndex = ParameterIndex(c.parameter);
            if (c.parameterIndex < 0) return label + " tests unknown parameter '" + c.parameter + "'";
            const bool isBool = parameters[static_cast<std::size_t>(c.parameterIndex)].type == ParameterType::Bool;
            const bool boolOp = c.op == ConditionOp::IsTrue || c.op == ConditionOp::IsFalse;
            // Bool parameters accept only the true/false tests, and the others only the
            // comparisons with a threshold.
            if (isBool != boolOp)
                return label + " compares " + (isBool ? "bool" : "int") + " parameter '" + c.parameter +
                       "' with '" + OpName(c.op) + "'";
        }
    }
    prepared = true;
    return {};
}

// ---- Animator ----

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

// The copy shares the controller and takes over parameter values and speed, but starts afresh in
// the default state. Event handlers are not carried over.
Animator::Animator(const Animator& other)
    : CopyableComponent(other), controller_(other.controller_), values_(other.values_), speed_(other.speed_) {
    if (controller_) Enter(controller_->StateIndex(controller_->defaultState), 0);
}

Animator::~Animator() {
    // The flag lives on the stack of a running Update, so it can still be read there once this
    // object is gone.
    if (destroyedFlag_) *destroyedFlag_ = true;
    for (auto* list : detail::AnimatorUpdateLists())
        for (auto& a : *list)
            if (a == this) a = nullptr;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (controller && !controller->prepared) {
        // The given controller is const and may be shared, while Prepare rewrites what it works
        // on, so a private copy is prepared. One already prepared is shared as it is.
        auto copy = std::make_shared<AnimatorController>(*controller);
        const std::string error = copy->Prepare();
        if (!error.empty()) {
            Log::Error("Animator controller refused: {}", error);
            controller = nullptr;
        } else {
            controller = std::move(copy);
        }
    }
    controller_ = std::move(controller);
    // values_ runs parallel to the controller's parameters, so a new controller discards all
    // earlier settings and starts from the defaults.
    values_.clear();
    if (controller_)
        for (const auto& p : controller_->parameters) values_.push_back(p.defaultValue);
    Enter(controller_ ? controller_->StateIndex(controller_->defaultState) : -1, 0);
}

void Animator::Enter(int state, double time) {
    state_ = state;
    conditionsAtRest_ = false;
    Wake();
    loops_ = 0;
    finished_ = false;
    settled_ = false;
    passStart_ = true;
    ++epoch_;
    time_ = 0;
    if (state_ < 0 || !controller_) return;
    const double d = controller_->states[static_cast<std::size_t>(state_)].duration;
    if (d > 0 && time > 0) {
        const auto& s = controller_->states[static_cast<std::size_t>(state_)];
        if (s.loop) {
            loops_ = static_cast<int>(std::floor(time / d));
            time_ = time - loops_ * d;
        } else {
            time_ = std::min(time, d);
        }
    }
}

std::uint64_t Animator::WakeCount() { return wakeCount; }

void Animator::Wake() {
    if (!atRest_) return;
    atRest_ = false;
    ++wakeCount;
}

void Animator::OnActivated() {
    // Shown again: start over from the default state, as a freshly shown panel should.
    if (controller_) Enter(controller_->StateIndex(controller_->defaultState), 0);
}

bool Animator::Play(std::string_view state, float normalizedTime) {
    const int index = controller_ ? controller_->StateIndex(state) : -1;
    if (index < 0) {
        Log::Warn("Animator on '{}' has no state '{}'", Attached() ? Owner().Path() : std::string("?"), state);
        return false;
    }
    // Normalised time counts in lengths of the state: 1.5 in a looping state of 2 seconds is 3
    // seconds, so one pass is done and the head stands at 1. Negative values start at 0.
    Enter(index, static_cast<double>(std::max(0.0f, normalizedTime)) *
                     controller_->states[static_cast<std::size_t>(index)].duration);
    return true;
}

std::string_view Animator::CurrentState() const {
    if (!controller_ || state_ < 0) return {};
    return controller_->states[static_cast<std::size_t>(state_)].name;
}

// Seconds since the state's start with finished passes included; AdvanceTo and the exit times in
// Update measure on this same scale.
double Animator::Played() const {
    if (!controller_ || state_ < 0) return 0;
    return loops_ * static_cast<double>(controller_->states[static_cast<std::size_t>(state_)].duration) + time_;
}

// Goes past 1 while a state loops, so 2.5 is the middle of the third pass. A state of no length
// reads 0 until it has finished, then 1.
float Animator::NormalizedTime() const {
    if (!controller_ || state_ < 0) return 0;
    const double d = controller_->states[static_cast<std::size_t>(state_)].duration;
    if (d <= 0) return finished_ ? 1.0f : 0.0f;
    if (finished_) return 1.0f;
    return static_cast<float>(Played() / d);
}

bool Animator::HasParameter(std::string_view name) const { return controller_ && controller_->ParameterIndex(name) >= 0; }

void Animator::SetBool(std::string_view name, bool value) {
    const int i = controller_ ? controller_->ParameterIndex(name) : -1;
    if (i < 0 || controller_->parameters[static_cast<std::size_t>(i)].type != ParameterType::Bool) {
        Log::Warn("Animator on '{}' has no bool parameter '{}'", Attached() ? Owner().Path() : std::string("?"), name);
        return;
    }
    // The same value again changes no condition: a resting animator stays at rest.
    if (values_[static_cast<std::size_t>(i)] == (value ? 1 : 0)) return;
    values_[static_cast<std::size_t>(i)] = value ? 1 : 0;
    conditionsAtRest_ = false;
    Wake();
}

bool Animator::GetBool(std::string_view name) const {
    const int i = controller_ ? controller_->ParameterIndex(name) : -1;
    if (i < 0 || controller_->parameters[static_cast<std::size_t>(i)].type != ParameterType::Bool) return false;
    return values_[static_cast<std::size_t>(i)] != 0;
}

void Animator::SetInteger(std::string_view name, int value) {
    const int i = controller_ ? controller_->ParameterIndex(name) : -1;
    if (i < 0 || controller_->parameters[static_cast<std::size_t>(i)].type != ParameterType::Int) {
        Log::Warn("Animator on '{}' has no int parameter '{}'", Attached() ? Owner().Path() : std::string("?"), name);
        return;
    }
    if (values_[static_cast<std::size_t>(i)] == value) return;
    values_[static_cast<std::size_t>(i)] = value;
    conditionsAtRest_ = false;
    Wake();
}

int Animator::GetInteger(std::string_view name) const {
    const int i = controller_ ? controller_->ParameterIndex(name) : -1;
    if (i < 0 || controller_->parameters[static_cast<std::size_t>(i)].type != ParameterType::Int) return 0;
    return values_[static_cast<std::size_t>(i)];
}

// A function name has one handler, so registering it again replaces the earlier one.
void Animator::On(std::string function, EventHandler handler) { handlers_[std::move(function)] = std::move(handler); }

void Animator::Off(std::string_view function) {
    auto it = handlers_.find(function);
    if (it != handlers_.end()) handlers_.erase(it);
}

// All conditions must hold. The parameter indices were resolved by Prepare, so they are not
// checked here.
bool Animator::ConditionsHold(const Transition& t) const {
    for (const auto& c : t.conditions) {
        const int v = values_[static_cast<std::size_t>(c.parameterIndex)];
        bool ok = false;
        switch (c.op) {
            case ConditionOp::IsTrue: ok = v != 0; break;
            case ConditionOp::IsFalse: ok = v == 0; break;
            case ConditionOp::Equals: ok = v == c.threshold; break;
            case ConditionOp::NotEquals: ok = v != c.threshold; break;
            case ConditionOp::Greater: ok = v > c.threshold; break;
            case ConditionOp::Less: ok = v < c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::TakeConditionTransition() {
    // The conditions read only the parameters and the state: unchanged since a look that found none holding,
    // none holds now (most animators sit in one state for thousands of frames).
    if (conditionsAtRest_) return false;
    // Transitions from any state come first, then those of the current state, each in their order.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& t : controller_->transitions) {
            if (t.hasExitTime) continue;
            if (pass == 0 ? t.fromIndex != -1 : t.fromIndex != state_) continue;
            if (pass == 0 && t.toIndex == state_) continue;  // "any" does not restart the state it is in
            if (!ConditionsHold(t)) continue;
            Enter(t.toIndex, 0);
            return true;
        }
    }
    conditionsAtRest_ = true;
    return false;
}

// Sends one event to the enabled receivers on the owner, then to the handler registered under its
// name. False tells the caller to stop at once, because the animator is gone or its state was
// entered anew.
bool Animator::Fire(const AnimationEvent& e, const bool& destroyed) {
    const unsigned epoch = epoch_;
    View& owner = Owner();
    bool received = false;
    // Indexed: a receiver may add or remove components.
    for (std::size_t i = 0; i < owner.Components().size(); ++i) {
        Component* c = owner.Components()[i].get();
        if (!c->Enabled()) continue;
        auto* receiver = dynamic_cast<AnimationEventReceiver*>(c);
        if (!receiver) continue;
        received = true;
        receiver->OnAnimationEvent(e.function);
        // The destroyed flag is tested first, since epoch_ belongs to the object that may no
        // longer exist.
        if (destroyed || epoch != epoch_) return false;
    }
    auto it = handlers_.find(e.function);
    if (it != handlers_.end() && it->second) {
        received = true;
        EventHandler fn = it->second;  // the handler may remove itself
        fn();
        if (destroyed || epoch != epoch_) return false;
    }
    if (!received) Log::Warn("Animation event '{}' on '{}' has no receiver", e.function, owner.Path());
    return true;
}

// Moves the head to target, given on the scale of Played(), and fires the events on the way.
// Returns false as soon as Fire does; a finished state fires nothing more.
bool Animator::AdvanceTo(double target, const bool& destroyed) {
    const AnimationState& s = controller_->states[static_cast<std::size_t>(state_)];
    const double d = s.duration;
    if (finished_) return true;
    // An event fires when the head passes its time, (from, to]; at the start of a pass its first instant
    // counts too, so events at 0 fire when a state begins.
    auto fireBetween = [&](double from, double to) {
        // Read and cleared before any event runs, so that an event which enters a state leaves
        // that state's own start mark set. With events at 0 and 0.5, a first step to 0.5 fires
        // both, and the next step fires neither again.
        const bool includeFrom = passStart_;
        passStart_ = false;
        for (const auto& e : s.events) {
            const bool after = includeFrom ? e.time >= from - kTimeSlack : e.time > from + kTimeSlack;
            if (!after || e.time > to + kTimeSlack) continue;
            // Record progress first, so that an event that reads the time sees where it fired.
            time_ = std::max(time_, static_cast<double>(e.time));
            if (!Fire(e, destroyed)) return false;
        }
        return true;
    };
    if (!s.loop || d <= 0) {
        // The slack lets a sum of frame times that falls just short still count as the end. A
        // state of no length gets here at once, even when marked looping, and fires its events
        // before finishing.
        const bool reachesEnd = target + kTimeSlack >= d;
        const double to = reachesEnd ? d : target;
        if (!fireBetween(time_, to)) return false;
        time_ = to;
        // Set only after the end events have run, so an event that switched the state does not get
        // the new one marked as finished.
        if (reachesEnd) finished_ = true;
        return true;
    }
    int loops = 0;
    // Each round plays to the target or to the end of the pass. With length 1, head at 0.8 and
    // target 1.3, the first round fires up to 1 and wraps, and the second goes from 0 to 0.3.
    while (Played() + kTimeSlack < target) {
        const double remaining = target - Played();
        const double from = time_;
        const bool wraps = from + remaining + kTimeSlack >= d;
        const double to = wraps ? d : from + remaining;
        if (!fireBetween(from, to)) return false;
        if (!wraps) {
            time_ = to;
            continue;
        }
        time_ = 0;
        ++loops_;
        passStart_ = true;
        if (++loops >= kMaxLoopsPerUpdate) {
            // Catch up without firing: nobody can watch a thousand passes in one frame.
            const double rest = target - Played();
            if (rest > 0) {
                // Whole passes are skipped in one go: a rest of 2.5 at length 1 adds 2 passes and
                // puts the head at 0.5. Events at the start of that pass are still due only if the
                // head lands exactly on 0.
                const double skip = std::floor(rest / d);
                loops_ += static_cast<int>(skip);
                time_ = std::min(rest - skip * d, d);
                passStart_ = time_ == 0;
            }
            break;
        }
    }
    return true;
}

void Animator::Update(float dt) {
    if (!controller_ || state_ < 0 || !Attached()) return;
    // A finished state whose end values are written, with no transition held at the same parameters,
    // would take the same early ways out below every frame: most animators of a shown panel sit so.
    if (atRest_) return;
    bool destroyed = false;
    bool* const outer = destroyedFlag_;
    destroyedFlag_ = &destroyed;

    TakeConditionTransition();
    double remaining = std::max(0.0, static_cast<double>(dt) * speed_);
    for (int hops = 0; hops < kMaxTransitionsPerUpdate; ++hops) {
        const AnimationState& s = controller_->states[static_cast<std::size_t>(state_)];
        const double played = Played();
        // The first exit-time transition of this state that can fire within this step.
        const Transition* exit = nullptr;
        double exitAt = 0;
        for (const auto& t : controller_->transitions) {
            if (!t.hasExitTime || t.fromIndex != state_ || !ConditionsHold(t)) continue;
            double at = static_cast<double>(t.exitTime) * s.duration;
            if (!s.loop && at > s.duration) continue;  // a non-looping state never plays past its end
            at = std::max(at, played);
            if (at <= played + remaining + kTimeSlack && (!exit || at < exitAt)) {
                exit = &t;
                exitAt = at;
            }
        }
        const double target = exit ? exitAt : played + remaining;
        const unsigned epoch = epoch_;
        if (!AdvanceTo(target, destroyed)) {
            if (destroyed) return;  // nothing of this animator may be touched any more
            break;                  // an event switched the state: it plays from the next update
        }
        if (!exit || epoch != epoch_) break;
        remaining = std::max(0.0, remaining - (exitAt - played));
        // The state leaves with its values at the exit written: a fade that ends as it exits (a dim going out
        // at the end of its state) must not stay on screen at the last frame's value.
        Apply();
        if (destroyed) return;
        if (epoch != epoch_) break;  // what the values showed or hid switched the state itself
        Enter(exit->toIndex, 0);
    }
    destroyedFlag_ = outer;
    Apply();
    if (settled_ && conditionsAtRest_) {
        // Every exit-time transition of a finished state is due at once; none holds, so none will until
        // a parameter or the state changes (both clear the flag).
        bool exitHolds = false;
        for (const auto& t : controller_->transitions)
            if (t.hasExitTime && t.fromIndex == state_ && ConditionsHold(t)) exitHolds = true;
        atRest_ = !exitHolds;
    }
}

void Animator::Sample() {
    settled_ = false;
    Wake();
    Apply();
}

// Looks up the view and component for each track, so that targets_[i] belongs to tracks[i]. Needs
// a controller and a valid state, which Apply checks first.
void Animator::Bind() {
    const AnimationState& s = controller_->states[static_cast<std::size_t>(state_)];
    // Missing targets are reported when a state is newly bound, not again each time the tree
    // changes under it.
    const bool logMissing = boundState_ != state_;
    if (targets_.capacity() == 0) {
        // Room for the largest state at the first binding, so that entering another state later needs none.
        std::size_t most = 0;
        for (const AnimationState& state : controller_->states) most = std::max(most, state.tracks.size());
        targets_.reserve(most);
    }
    targets_.resize(s.tracks.size());
    for (std::size_t i = 0; i < s.tracks.size(); ++i) {
        const Track& track = s.tracks[i];
        Binding b;
        b.view = Owner().Find(track.path);
        if (b.view) {
            switch (track.property) {
                case TrackProperty::Alpha:
                    // A fading group is preferred over the view's own graphic.
                    b.component = b.view->Get<FadingGroup>();
                    if (!b.component) b.component = b.view->Get<Graphic>();
                    break;
                case TrackProperty::FillAmount: b.component = b.view->Get<Image>(); break;
                default: break;
            }
        }
        if (logMissing && (!b.view || ((track.property == TrackProperty::Alpha ||
                                        track.property == TrackProperty::FillAmount) && !b.component)))
            Log::Warn("Animator on '{}', state '{}': nothing to animate at '{}'", Owner().Path(), s.name, track.path);
        targets_[i] = b;
    }
    // Apply compares these two values to decide whether the bindings still match the state and the
    // tree.
    boundState_ = state_;
    boundVersion_ = View::StructureVersion();
}

void Animator::Apply() {
    if (!controller_ || state_ < 0 || settled_) return;
    if (boundState_ != state_ || boundVersion_ != View::StructureVersion()) Bind();
    const AnimationState& s = controller_->states[static_cast<std::size_t>(state_)];
    const float t = static_cast<float>(finished_ ? s.duration : time_);
    for (std::size_t i = 0; i < s.tracks.size(); ++i) {
        // Showing or hiding a view may run code that reshapes the tree; look the targets up again.
        if (boundVersion_ != View::StructureVersion()) Bind();
        const Binding& b = targets_[i];
        if (!b.view) continue;
        const Track& track = s.tracks[i];
        const Vec2 v = SampleTrack(track, t);
        switch (track.property) {
            case TrackProperty::Position: b.view->SetAnchoredPosition(v); break;
            case TrackProperty::Scale: b.view->SetLocalScale(v); break;
            case TrackProperty::Rotation: b.view->SetRotation(v.x); break;
            case TrackProperty::Size: b.view->SetSize(v); break;
            // Tracks carry numbers, so 0.5 and above means shown.
            case TrackProperty::Active: b.view->SetActive(v.x >= 0.5f); break;
            case TrackProperty::Alpha:
                // Without a bound component both casts give null and nothing is written.
                if (auto* g = dynamic_cast<FadingGroup*>(b.component))
                    g->SetAlpha(v.x);
                else if (auto* gr = dynamic_cast<Graphic*>(b.component))
                    gr->SetAlpha(v.x);
                break;
            case TrackProperty::FillAmount:
                if (auto* img = dynamic_cast<Image*>(b.component)) img->SetFillAmount(v.x);
                break;
        }
    }
    // A finished state holds still: once its end values are written, nothing is written again, so code
    // may move what the animation left behind.
    if (finished_) settled_ = true;
}

}  // namespace engine::ui
