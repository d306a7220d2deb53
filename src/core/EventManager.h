#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "core/Enums.h"
#include "core/EventState.h"

// Names an argument type in the broadcaster's error texts.
template <class T>
std::string CallBackArgName() {
    if constexpr (std::is_same_v<T, int>) return "int";
    else if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, double>) return "double";
    else if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_same_v<T, std::string>) return "string";
    else return typeid(T).name();
}

// A listener taking Args...; two CallBacks are equal when they call the same method of the same object
// (or the same function, or were made with the same key), so a listener can be removed again.
template <class... Args>
class CallBack {
public:
    template <class T>
    CallBack(T* target, void (T::*method)(Args...))
        : fn_([target, method](Args... args) { (target->*method)(args...); }), target_(target), type_(&typeid(T)) {
        static_assert(sizeof(method) <= sizeof(method_));
        std::memcpy(method_.data(), &method, sizeof(method));
    }
    CallBack(void (*function)(Args...)) : fn_(function), target_(reinterpret_cast<const void*>(function)) {}
    // A lambda or other callable, identified by `key` (usually the owning object plus a tag).
    CallBack(const void* key, std::function<void(Args...)> fn) : fn_(std::move(fn)), target_(key) {}

    void operator()(Args... args) const { fn_(args...); }
    bool operator==(const CallBack& other) const {
        return target_ == other.target_ && type_ == other.type_ && method_ == other.method_;
    }

    // The callback type's name, e.g. "CallBack" or "CallBack<int>".
    static std::string TypeName() {
        if constexpr (sizeof...(Args) == 0) {
            return "CallBack";
        } else {
            std::string name = "CallBack<";
            bool first = true;
            ((name += (first ? "" : ", ") + CallBackArgName<Args>(), first = false), ...);
            return name + ">";
        }
    }

private:
    std::function<void(Args...)> fn_;
    const void* target_ = nullptr;
    const std::type_info* type_ = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
};

// A broadcaster error; the table is left as it was.
class EventManagerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Global publish-subscribe table: tells whichever panels exist that a balance changed.
class EventManager {
public:
    // One event's combined callback: its listeners in the order added, all of one callback type.
    using Entry = Out_Module::EventEntry;

    template <class... Args>
    static void AddListener(EventType eventType, CallBack<Args...> callBack) {
        using List = std::vector<CallBack<Args...>>;
        const std::type_index type(typeid(CallBack<Args...>));
        auto it = m_EventTable.find(eventType);
        if (it != m_EventTable.end() && !it->second.Empty() && *it->second.type != type)
            throw EventManagerError(Format("尝试为事件{0}添加不同类型的委托，当前事件所对应的委托是{1}，要添加的委托类型为{2}",
                                           eventType, it->second.typeName, CallBack<Args...>::TypeName()));
        Entry& entry = m_EventTable[eventType];
        if (entry.Empty()) {
            entry.type = type;
            entry.typeName = CallBack<Args...>::TypeName();
            entry.listeners = std::make_shared<List>();
        }
        static_cast<List*>(entry.listeners.get())->push_back(std::move(callBack));
    }

    template <class... Args>
    static void RemoveListener(EventType eventType, CallBack<Args...> callBack) {
        using List = std::vector<CallBack<Args...>>;
        auto it = m_EventTable.find(eventType);
        if (it == m_EventTable.end()) throw EventManagerError(Format("移除监听错误：没有事件码{0}", eventType));
        Entry& entry = it->second;
        if (entry.Empty()) throw EventManagerError(Format("移除监听错误：事件{0}没有对应的委托", eventType));
        if (*entry.type != std::type_index(typeid(CallBack<Args...>)))
            throw EventManagerError(Format("移除监听错误：尝试为事件{0}移除不同类型的委托，当前委托类型为{1}，要移除的委托类型为{2}",
                                           eventType, entry.typeName, CallBack<Args...>::TypeName()));
        auto& list = *static_cast<List*>(entry.listeners.get());
        // Like removing from a multicast delegate: the last matching listener goes.
        for (auto li = list.rbegin(); li != list.rend(); ++li) {
            if (*li == callBack) {
                list.erase(std::next(li).base());
                break;
            }
        }
        if (list.empty()) m_EventTable.erase(it);
    }

    template <class... Args>
    static void Broadcast(EventType eventType, Args... args) {
        using List = std::vector<CallBack<Args...>>;
        auto it = m_EventTable.find(eventType);
        if (it == m_EventTable.end()) return;
        if (it->second.Empty() || *it->second.type != std::type_index(typeid(CallBack<Args...>)))
            throw EventManagerError(Format("广播事件错误：事件{0}对应委托具有不同的类型", eventType));
        // A copy, so listeners may add or remove listeners while being called.
        const List listeners = *static_cast<List*>(it->second.listeners.get());
        for (const auto& listener : listeners) listener(args...);
    }

    // Empties the table (tests, and the game's shutdown).
    static void Clear() { m_EventTable.clear(); }

    // The listeners by event; created empty on first use.
    static inline std::map<EventType, Entry>& m_EventTable = Out_Module::eventState().eventTable;

private:
    static std::string Format(std::string text, EventType eventType, const std::string& stored = {},
                              const std::string& added = {});
};
