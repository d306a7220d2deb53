/*
 * Exercises the static event table through add, broadcast and remove, with listeners that write to
 * a shared log so that both call order and call count can be read back. A callback is identified
 * by the object it was made for, so a removal builds an equal callback instead of keeping a
 * handle. The table outlives a single test, so the fixture resets the game services before and
 * after each one. Errors are compared by their full message text, which names the event and both
 * callback types.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameServices.h"
#include "core/EventManager.h"

namespace {
// Borrows the fixture's log, which outlives the listeners declared in a test body. The tag tells
// two listeners apart, and OnInt adds its argument to it: tag "a" with 5 logs "a5".
struct Listener {
    std::vector<std::string>* log;
    std::string tag;
    void OnEvent() { log->push_back(tag); }
    void OnInt(int v) { log->push_back(tag + std::to_string(v)); }
};

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Out_Module::GameServices::ResetForTests(); }
    void TearDown() override { Out_Module::GameServices::ResetForTests(); }
    std::vector<std::string> log;
};

// Turns an expected failure into text that can be compared. Without a throw the result is empty,
// so a test that expects a message fails; an exception of another type passes through and fails
// the test as well.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const EventManagerError& e) {
        return e.what();
    }
    return "";
}
}  // namespace

TEST_F(EventManagerTest, BroadcastCallsListenersInOrderAdded) {
    Listener a{&log, "a"}, b{&log, "b"};
    EventManager::Broadcast(EventType::UpdateMenuGoldText);  // nobody listens: nothing happens
    EventManager::AddListener(EventType::UpdateMenuGoldText, CallBack<>(&a, &Listener::OnEvent));
    EventManager::AddListener(EventType::UpdateMenuGoldText, CallBack<>(&b, &Listener::OnEvent));
    EventManager::AddListener(EventType::UpdateMenuCashText, CallBack<>(&a, &Listener::OnEvent));
    EventManager::Broadcast(EventType::UpdateMenuGoldText);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventManagerTest, SameListenerTwiceRunsTwiceAndRemovingOnceLeavesOne) {
    Listener a{&log, "a"};
    const CallBack<> cb(&a, &Listener::OnEvent);
    EventManager::AddListener(EventType::UpdateKeyShow, cb);
    // Duplicates are kept as separate entries, so one broadcast logs twice.
    EventManager::AddListener(EventType::UpdateKeyShow, cb);
    EventManager::Broadcast(EventType::UpdateKeyShow);
    EXPECT_EQ(log.size(), 2u);
    EventManager::RemoveListener(EventType::UpdateKeyShow, cb);
    log.clear();
    EventManager::Broadcast(EventType::UpdateKeyShow);
    EXPECT_EQ(log.size(), 1u);
    Listener other{&log, "x"};
    // Same method but another object, so nothing matches. The event still has an entry, which is
    // why this is a quiet no-op and not the error of the next test.
    EventManager::RemoveListener(EventType::UpdateKeyShow, CallBack<>(&other, &Listener::OnEvent));  // never added
    log.clear();
    EventManager::Broadcast(EventType::UpdateKeyShow);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(EventManagerTest, RemovingTheLastListenerRemovesTheEntry) {
    Listener a{&log, "a"};
    const CallBack<> cb(&a, &Listener::OnEvent);
    EventManager::AddListener(EventType::UpdateKeyShow, cb);
    EventManager::RemoveListener(EventType::UpdateKeyShow, cb);
    // An empty entry must not stay behind: it would keep its callback type and hide the "no such
    // event" error below.
    EXPECT_EQ(EventManager::m_EventTable.count(EventType::UpdateKeyShow), 0u);
    EXPECT_EQ(ErrorOf([&] { EventManager::RemoveListener(EventType::UpdateKeyShow, cb); }),
              "移除监听错误：没有事件码UpdateKeyShow");
}

TEST_F(EventManagerTest, MismatchedCallbackTypesRaiseAndLeaveTheTable) {
    Listener a{&log, "a"};
    EventManager::AddListener(EventType::UpdateMenuGoldText, CallBack<>(&a, &Listener::OnEvent));
    // The first listener fixes the callback type of an event. The check has to come before the
    // change, or a refused add or remove would disturb the listener already there.
    EXPECT_EQ(ErrorOf([&] {
                  EventManager::AddListener(EventType::UpdateMenuGoldText, CallBack<int>(&a, &Listener::OnInt));
              }),
              "尝试为事件UpdateMenuGoldText添加不同类型的委托，当前事件所对应的委托是CallBack，要添加的委托类型为CallBack<int>");
    EXPECT_EQ(ErrorOf([&] {
                  EventManager::RemoveListener(EventType::UpdateMenuGoldText, CallBack<int>(&a, &Listener::OnInt));
              }),
              "移除监听错误：尝试为事件UpdateMenuGoldText移除不同类型的委托，当前委托类型为CallBack，要移除的委托类型为CallBack<int>");
    EventManager::Broadcast(EventType::UpdateMenuGoldText);
    EXPECT_EQ(log, (std::vector<std::string>{"a"})) << "the old listener is kept";

    EventManager::AddListener(EventType::UpdateMenuCashText, CallBack<int>(&a, &Listener::OnInt));
    // Broadcast compares its own argument types with the entry: no argument against CallBack<int>
    // raises, while passing 5 below matches.
    EXPECT_EQ(ErrorOf([] { EventManager::Broadcast(EventType::UpdateMenuCashText); }),
              "广播事件错误：事件UpdateMenuCashText对应委托具有不同的类型");
    EventManager::Broadcast(EventType::UpdateMenuCashText, 5);
    EXPECT_EQ(log.back(), "a5");
}

TEST_F(EventManagerTest, AListenerMayRemoveItselfDuringBroadcast) {
    int calls = 0;
    const int key = 0;
    // The address of key serves purely as identity; its value is not used. It lets the lambda name
    // its own entry without holding a copy of itself.
    CallBack<> self(&key, [&] {
        ++calls;
        EventManager::RemoveListener(EventType::UpdatePlayBingoTicketText, CallBack<>(&key, nullptr));
    });
    EventManager::AddListener(EventType::UpdatePlayBingoTicketText, self);
    EventManager::Broadcast(EventType::UpdatePlayBingoTicketText);
    // The entry went away during the first broadcast, so this one finds nobody and calls stays at
    // 1.
    EventManager::Broadcast(EventType::UpdatePlayBingoTicketText);
    EXPECT_EQ(calls, 1);
}
