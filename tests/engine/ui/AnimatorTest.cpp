#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/View.h"

namespace engine::ui {
namespace {

// A panel controller that records the animation events it receives.
class Recorder : public Component, public AnimationEventReceiver {
public:
    std::string_view TypeName() const override { return "Recorder"; }
    // The name arrives as a view that owns no characters, so a string of it is stored.
    void OnAnimationEvent(std::string_view function) override { calls.emplace_back(function); }
    std::vector<std::string> calls;
};

AnimationState State(std::string name, float duration, bool loop, std::vector<AnimationEvent> events = {}) {
    AnimationState s;
    s.name = std::move(name);
    s.duration = duration;
    s.loop = loop;
    s.events = std::move(events);
    return s;
}

// Leaves the exit time unset, so the transition is taken as soon as its conditions hold, whatever
// the time in the state. An empty from stands for any state.
Transition OnCondition(std::string from, std::string to, std::vector<Condition> conditions) {
    Transition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    return t;
}

// The exit time counts in lengths of the state, not in seconds: 1 is the end, which for the
// half-second Open is 0.5 s.
Transition AtExit(std::string from, std::string to, float exitTime = 1) {
    Transition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.hasExitTime = true;
    t.exitTime = exitTime;
    return t;
}

// The main panel's shape: a show state, an idle loop, and a closing state with a mark and an end.
std::shared_ptr<AnimatorController> PanelController() {
    auto c = std::make_shared<AnimatorController>();
    // The starting values keep the panel open: Show is true and cardnum is 1, so neither condition
    // below holds until a test changes one.
    c->parameters = {{"Show", ParameterType::Bool, 1}, {"cardnum", ParameterType::Int, 1}};
    c->states.push_back(State("Open", 0.5f, false, {{0.5f, "OnOpenEnd"}}));
    c->states.push_back(State("Idle", 1.0f, true, {{0.0f, "OnIdleStart"}, {0.5f, "OnIdleMid"}}));
    // No transition leads out of Close, so once it has played it stays at its end. Four has no
    // exit of its own either, only the one from any state.
    c->states.push_back(State("Close", 1.0f, false, {{0.4f, "AtMark"}, {1.0f, "OnCloseEnd"}}));
    c->states.push_back(State("Four", 0.2f, false));
    c->transitions.push_back(AtExit("Open", "Idle"));
    c->transitions.push_back(OnCondition("", "Close", {{"Show", ConditionOp::IsFalse}}));
    c->transitions.push_back(OnCondition("Idle", "Four", {{"cardnum", ConditionOp::Greater, 2}}));
    c->defaultState = "Open";
    return c;
}

// The root comes first because the two references point to components it owns. The recorder sits
// on the animator's own view, where events are delivered without being registered.
struct Fixture {
    View root{"Panel"};
    Recorder& recorder = root.Add<Recorder>();
    Animator& animator = root.Add<Animator>(PanelController());
};

TEST(Animator, ExitTimeAndConditionTransitions) {
    Fixture f;
    EXPECT_EQ(f.animator.CurrentState(), "Open");
    f.animator.Update(0.25f);
    EXPECT_FLOAT_EQ(f.animator.NormalizedTime(), 0.5f);
    // 0.25 + 0.30 is 0.55 s; Open uses up 0.5 of it and the rest is carried over.
    f.animator.Update(0.30f);  // passes the end of Open: 0.05 s into Idle
    EXPECT_EQ(f.animator.CurrentState(), "Idle");
    EXPECT_NEAR(f.animator.StateTime(), 0.05f, 1e-5f);

    f.animator.SetInteger("cardnum", 2);
    f.animator.Update(0.1f);
    EXPECT_EQ(f.animator.CurrentState(), "Idle");  // 2 is not > 2
    f.animator.SetInteger("cardnum", 4);
    f.animator.Update(0.1f);
    EXPECT_EQ(f.animator.CurrentState(), "Four");

    // A transition from any state wins, and does not restart the state it leads to.
    f.animator.SetBool("Show", false);
    f.animator.Update(0.1f);
    EXPECT_EQ(f.animator.CurrentState(), "Close");
    f.animator.Update(0.1f);
    EXPECT_EQ(f.animator.CurrentState(), "Close");
    // The switch came at the start of the first of these updates, so both steps of 0.1 count. Had
    // the transition restarted Close, this would be 0.1.
    EXPECT_NEAR(f.animator.StateTime(), 0.2f, 1e-5f);
}

TEST(Animator, EventsFireOnceInOrderWhenCrossed) {
    Fixture f;
    // Cleared before the first update, so Open is left at once and its end event is not recorded.
    f.animator.SetBool("Show", false);
    f.animator.Update(0.2f);
    EXPECT_TRUE(f.recorder.calls.empty());
    // 0.2f + 0.2f is exactly 0.4f, so this really tests the boundary: an event is due when the
    // time reaches it, not only when it has gone past.
    f.animator.Update(0.2f);  // reaches 0.4 exactly: the mark fires
    EXPECT_EQ(f.recorder.calls, (std::vector<std::string>{"AtMark"}));
    // A step of zero while standing on the mark must not fire it again.
    f.animator.Update(0.0f);
    f.animator.Update(0.3f);
    EXPECT_EQ(f.recorder.calls.size(), 1u);
    f.animator.Update(5.0f);  // the end, once, however long the frame
    f.animator.Update(1.0f);
    EXPECT_EQ(f.recorder.calls, (std::vector<std::string>{"AtMark", "OnCloseEnd"}));
    // A state that does not loop stops at its end, however much time is added.
    EXPECT_FLOAT_EQ(f.animator.NormalizedTime(), 1.0f);
}

TEST(Animator, OneBigFrameCrossesSeveralEventsStatesAndLoops) {
    Fixture f;
    // Open ends at 0.5 (OnOpenEnd); Idle loops each second, with events at 0 and 0.5 of every pass.
    f.animator.Update(2.6f);
    // After Open, 2.1 s are left for Idle. Its passes start at 0, 1 and 2 s, giving three
    // OnIdleStart, and its middle is crossed at 0.5 and 1.5 s, giving two OnIdleMid. The event at
    // time 0 also fires on entering the state.
    EXPECT_EQ(f.recorder.calls, (std::vector<std::string>{"OnOpenEnd", "OnIdleStart", "OnIdleMid", "OnIdleStart",
                                                          "OnIdleMid", "OnIdleStart"}));
    EXPECT_EQ(f.animator.CurrentState(), "Idle");
    // In a looping state the normalized time goes on counting passes; it does not wrap to 0.1.
    EXPECT_NEAR(f.animator.NormalizedTime(), 2.1f, 1e-4f);
}

TEST(Animator, HandlersByNameAndPlay) {
    View root("Menu");
    auto& animator = root.Add<Animator>(PanelController());
    int ends = 0;
    animator.On("OnCloseEnd", [&] { ++ends; });
    EXPECT_TRUE(animator.Play("Close", 0.5f));
    EXPECT_NEAR(animator.StateTime(), 0.5f, 1e-5f);
    // From 0.5 this step overshoots the end at 1 s, and the handler still runs exactly once. There
    // is no receiver component here, so the handler alone gets the event.
    animator.Update(1.0f);
    EXPECT_EQ(ends, 1);

    // The refused calls below report through the log, so it has to be capturing before they are
    // made.
    Log::StartCapture();
    EXPECT_FALSE(animator.Play("Nope"));
    EXPECT_TRUE(Log::CapturedContains("no state 'Nope'"));
    animator.SetBool("cardnum", true);  // wrong kind: ignored
    EXPECT_EQ(animator.GetInteger("cardnum"), 1);
    EXPECT_TRUE(Log::CapturedContains("no bool parameter 'cardnum'"));
    Log::StopCapture();
}

TEST(Animator, AnEventMayDestroyTheAnimatorsView) {
    View root("Root");
    View& panel = root.CreateChild("Panel");
    auto& animator = panel.Add<Animator>(PanelController());
    animator.On("OnOpenEnd", [&] { panel.Destroy(); });
    // Left alone, 3 s would carry on through several Idle loops. The animator is destroyed inside
    // its own update, so the reference to it is dead afterwards and only the root is looked at.
    animator.Update(3.0f);  // must stop at once: nothing after the event may touch the animator
    EXPECT_EQ(root.ChildCount(), 0u);
}

TEST(Animator, AnUpdatePassSurvivesEventsThatDestroyOtherAnimatedViewsOrItsRoot) {
    View canvas("Canvas");
    View& first = canvas.CreateChild("First");
    View& second = canvas.CreateChild("Second");
    // The first view is updated before its sibling, so the second animator goes while the pass
    // still has it ahead.
    first.Add<Animator>(PanelController()).On("OnOpenEnd", [&] { second.Destroy(); });
    int secondEvents = 0;
    second.Add<Animator>(PanelController()).On("OnOpenEnd", [&] { ++secondEvents; });
    UiSystem::Update(canvas, 1.0f);  // the second animator is gone before its turn
    EXPECT_EQ(canvas.ChildCount(), 1u);
    EXPECT_EQ(secondEvents, 0);

    // Held by a pointer so that the handler can free the whole tree, including the root being
    // updated, with a further animator still waiting its turn.
    auto panel = std::make_unique<View>("Panel");
    View& inner = panel->CreateChild("Inner");
    inner.Add<Animator>(PanelController()).On("OnOpenEnd", [&] { panel.reset(); });
    View& later = panel->CreateChild("Later");
    later.Add<Animator>(PanelController());
    UiSystem::Update(*panel, 1.0f);
    EXPECT_EQ(panel, nullptr);
}

TEST(UiSystem, TheUpdatePassFollowsChangesBetweenFrames) {
    // The pass keeps its lists of active animators between frames; each kind of change must still reach it.
    View canvas("Canvas");
    View& shown = canvas.CreateChild("Shown");
    int opened = 0;
    auto count = [&] { ++opened; };
    shown.Add<Animator>(PanelController()).On("OnOpenEnd", count);
    UiSystem::Update(canvas, 0.1f);

    View& added = canvas.CreateChild("Added");  // a new view
    added.Add<Animator>(PanelController()).On("OnOpenEnd", count);
    View& hidden = canvas.CreateChild("Hidden");  // a view that shows later
    hidden.SetActive(false);
    hidden.Add<Animator>(PanelController()).On("OnOpenEnd", count);
    View& plain = canvas.CreateChild("Plain");  // an animator added to a view already walked
    UiSystem::Update(canvas, 0.1f);
    plain.Add<Animator>(PanelController()).On("OnOpenEnd", count);
    hidden.SetActive(true);
    shown.SetActive(false);  // a view hidden between frames no longer advances
    UiSystem::Update(canvas, 1.0f);
    EXPECT_EQ(opened, 3);  // added, hidden and plain; not the one hidden

    added.Destroy();  // a destroyed animator is not called again
    shown.SetActive(true);
    UiSystem::Update(canvas, 1.0f);
    EXPECT_EQ(opened, 4);

    // A new tree at the address of a destroyed one is a different tree.
    auto first = std::make_unique<View>("First");
    first->Add<Animator>(PanelController());
    UiSystem::Update(*first, 0.1f);
    first.reset();
    auto second = std::make_unique<View>("Second");
    int secondOpened = 0;
    second->Add<Animator>(PanelController()).On("OnOpenEnd", [&] { ++secondOpened; });
    UiSystem::Update(*second, 1.0f);
    EXPECT_EQ(secondOpened, 1);
}

TEST(UiSystem, AnimatorsAtRestAreSkippedUntilAParameterChangesInTheOrderOfTheTree) {
    // Two animators that finish and rest, and between them in the tree one whose event wakes both.
    auto resting = std::make_shared<AnimatorController>();
    resting->parameters = {{"Go", ParameterType::Bool, 0}};
    resting->states.push_back(State("Still", 0.2f, false));
    resting->states.push_back(State("Moved", 0.5f, false, {{0.0f, "OnMoved"}}));
    resting->transitions.push_back(OnCondition("Still", "Moved", {{"Go", ConditionOp::IsTrue}}));
    View canvas("Canvas");
    auto& before = canvas.CreateChild("Before").Add<Animator>(resting);
    auto& trigger = canvas.CreateChild("Trigger").Add<Animator>(PanelController());
    auto& after = canvas.CreateChild("After").Add<Animator>(resting);
    int moved = 0;
    before.On("OnMoved", [&] { ++moved; });
    after.On("OnMoved", [&] { ++moved; });
    trigger.On("OnOpenEnd", [&] {
        before.SetBool("Go", true);
        after.SetBool("Go", true);
    });

    UiSystem::Update(canvas, 0.3f);
    EXPECT_TRUE(before.AtRest());
    EXPECT_TRUE(after.AtRest());
    EXPECT_FALSE(trigger.AtRest());  // still opening
    before.SetBool("Go", false);     // the value it holds: nothing to look at again
    EXPECT_TRUE(before.AtRest());

    // The event wakes both: the one later in the tree moves in this frame, the one already passed in the
    // next, exactly as when every animator was walked every frame.
    UiSystem::Update(canvas, 0.3f);
    EXPECT_EQ(after.CurrentState(), "Moved");
    EXPECT_EQ(before.CurrentState(), "Still");
    EXPECT_EQ(moved, 1);
    UiSystem::Update(canvas, 0.1f);
    EXPECT_EQ(before.CurrentState(), "Moved");
    EXPECT_EQ(moved, 2);

    // A state played again from outside leaves rest too.
    UiSystem::Update(canvas, 1.0f);
    ASSERT_TRUE(after.AtRest());
    after.Play("Moved");
    UiSystem::Update(canvas, 0.1f);
    EXPECT_EQ(moved, 3);
}

TEST(Animator, AnEventThatSwitchesStateStopsTheOldOne) {
    Fixture f;
    f.animator.On("OnOpenEnd", [&] { f.animator.Play("Close"); });
    f.animator.Update(3.0f);
    EXPECT_EQ(f.animator.CurrentState(), "Close");
    // The 2.5 s left of the step are dropped, not spent in Close; otherwise AtMark and OnCloseEnd
    // would have been recorded too.
    EXPECT_FLOAT_EQ(f.animator.StateTime(), 0.0f);
    EXPECT_EQ(f.recorder.calls, (std::vector<std::string>{"OnOpenEnd"}));
}

TEST(Animator, TracksMoveDescendantsWithEasing) {
    auto c = std::make_shared<AnimatorController>();
    AnimationState s = State("Pop", 1.0f, false);
    // Scale runs from 0 to 2 along a straight line, so it is 1 halfway.
    s.tracks.push_back({"Icon", TrackProperty::Scale, {{0, {0, 0}, Easing::Linear}, {1, {2, 2}, Easing::Linear}}});
    // The easing of a key shapes the stretch that follows it: the ease-in of the first key gives
    // 0.5 squared, 0.25. A single-valued property uses the first number of the pair.
    s.tracks.push_back({"Icon", TrackProperty::Alpha, {{0, {0, 0}, Easing::EaseIn}, {1, {1, 0}, Easing::Linear}}});
    // Step holds 0 until the next key and takes its value on reaching it, so at exactly 0.5 the
    // bar is already full.
    s.tracks.push_back({"Bar", TrackProperty::FillAmount, {{0, {0, 0}, Easing::Step}, {0.5f, {1, 0}}}});
    // Works as a switch: still off at 0.5 and on once the key at 0.75 has been passed.
    s.tracks.push_back({"Star", TrackProperty::Active, {{0, {0, 0}}, {0.75f, {1, 0}}}});
    c->states.push_back(s);
    View root("Root");
    View& icon = root.CreateChild("Icon");
    auto& group = icon.Add<FadingGroup>();
    View& bar = root.CreateChild("Bar");
    auto& fill = bar.Add<Image>();
    View& star = root.CreateChild("Star");
    auto& animator = root.Add<Animator>(c);

    animator.Update(0.5f);
    EXPECT_EQ(icon.LocalScale(), (Vec2{1, 1}));
    EXPECT_FLOAT_EQ(group.Alpha(), 0.25f);  // ease-in halfway
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1.0f);
    EXPECT_FALSE(star.ActiveSelf());
    animator.Update(0.5f);
    EXPECT_EQ(icon.LocalScale(), (Vec2{2, 2}));
    EXPECT_TRUE(star.ActiveSelf());

    // A finished state holds still: code may move what it left behind.
    icon.SetLocalScale({3, 3});
    animator.Update(0.1f);
    EXPECT_EQ(icon.LocalScale(), (Vec2{3, 3}));
}

TEST(Animator, AStateLeftAtItsExitTimeLeavesItsEndValues) {
    // The play's ready-go banner: a dim fades in and out and is hidden at the end, then an idle state without
    // tracks follows at the exit time. Frames of 1/60 s never land on the end itself.
    auto c = std::make_shared<AnimatorController>();
    AnimationState s = State("ReadyGo", 2.0f, false);
    s.tracks.push_back({"Dim", TrackProperty::Active, {{0, {1, 0}}, {2.0f, {0, 0}}}});
    s.tracks.push_back({"Dim", TrackProperty::Alpha, {{0, {0, 0}}, {0.15f, {0.5f, 0}}, {1.8f, {0.5f, 0}}, {2.0f, {0, 0}}}});
    c->states.push_back(s);
    c->states.push_back(State("Idle", 1.0f, true));
    c->transitions.push_back(AtExit("ReadyGo", "Idle"));
    c->defaultState = "ReadyGo";
    View root("Root");
    View& dim = root.CreateChild("Dim");
    auto& image = dim.Add<Image>();
    auto& animator = root.Add<Animator>(c);
    for (int frame = 0; frame < 119; ++frame) animator.Update(1.0f / 60);
    EXPECT_TRUE(dim.ActiveSelf());
    EXPECT_GT(image.GetColor().a, 0.0f);
    animator.Update(1.0f / 60);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_FALSE(dim.ActiveSelf());
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.0f);
}

TEST(Animator, ShowingAgainRestartsFromTheDefaultState) {
    View root("Root");
    View& panel = root.CreateChild("Panel");
    auto& animator = panel.Add<Animator>(PanelController());
    animator.SetBool("Show", false);
    animator.Update(0.1f);
    EXPECT_EQ(animator.CurrentState(), "Close");
    // Set back before showing again, or the next update would close the panel at once. No update
    // runs after this, so the return to Open comes from the reactivation alone.
    animator.SetBool("Show", true);
    panel.SetActive(false);
    panel.SetActive(true);
    EXPECT_EQ(animator.CurrentState(), "Open");
    EXPECT_TRUE(animator.GetBool("Show"));  // parameters keep their values
}

TEST(AnimatorController, PrepareRefusesUnsoundDescriptions) {
    struct Case {
        const char* why;
        // Adds one fault to a controller that is otherwise sound, so the message found must come
        // from that fault.
        std::function<void(AnimatorController&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"unknown target", [](AnimatorController& c) { c.transitions.push_back(AtExit("Open", "Gone")); },
         "unknown state 'Gone'"},
        {"unknown parameter",
         [](AnimatorController& c) { c.transitions.push_back(OnCondition("", "Idle", {{"Speed", ConditionOp::IsTrue}})); },
         "unknown parameter 'Speed'"},
        {"bool compared as int",
         [](AnimatorController& c) {
             c.transitions.push_back(OnCondition("", "Idle", {{"Show", ConditionOp::Greater, 1}}));
         },
         "compares bool parameter 'Show'"},
        {"never fires", [](AnimatorController& c) { c.transitions.push_back(OnCondition("Idle", "Open", {})); },
         "neither conditions nor an exit time"},
        {"bad default", [](AnimatorController& c) { c.defaultState = "Missing"; }, "default state 'Missing'"},
        {"twice", [](AnimatorController& c) { c.states.push_back(State("Idle", 1, false)); }, "defined twice"},
    };
    for (const auto& k : cases) {
        // A fresh controller for each case keeps one fault from carrying over into the next.
        auto c = PanelController();
        k.spoil(*c);
        // Prepare returns its complaint as text, and an empty text means the controller is sound.
        // The call after the arrow is made only when the check fails, since gtest evaluates
        // streamed text only then.
        EXPECT_NE(c->Prepare().find(k.message), std::string::npos) << k.why << ": " << c->Prepare();
    }
    EXPECT_EQ(PanelController()->Prepare(), "");
}

}  // namespace
}  // namespace engine::ui
