#pragma once

#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

// Helpers for the per-card, per-column position lists (lists of lists) of a play.
namespace Out_Module {

// A new list of new inner lists holding the same elements in the same order.
template <class T>
std::vector<std::vector<T>> CloneDoubleNestList(const std::vector<std::vector<T>>& oldNestList) {
    return oldNestList;
}
// As above for a list that may be absent: absent gives absent.
template <class T>
std::optional<std::vector<std::vector<T>>> CloneDoubleNestList(const std::vector<std::vector<T>>* oldNestList) {
    if (oldNestList == nullptr) return std::nullopt;
    return CloneDoubleNestList(*oldNestList);
}

// The inner lists concatenated in order into one new list.
template <class T>
std::vector<T> ConvertDoubleNestListToOneList(const std::vector<std::vector<T>>& doubleNestList) {
    std::size_t total = 0;
    for (const auto& inner : doubleNestList) total += inner.size();
    std::vector<T> one;
    one.reserve(total);
    for (const auto& inner : doubleNestList) one.insert(one.end(), inner.begin(), inner.end());
    return one;
}
// As above for a list that may be absent: absent gives absent.
template <class T>
std::optional<std::vector<T>> ConvertDoubleNestListToOneList(const std::vector<std::vector<T>>* doubleNestList) {
    if (doubleNestList == nullptr) return std::nullopt;
    return ConvertDoubleNestListToOneList(*doubleNestList);
}

// The total number of elements of all inner lists.
template <class T>
int GetDoubleNestListCount(const std::vector<std::vector<T>>& nestList) {
    std::size_t total = 0;
    for (const auto& inner : nestList) total += inner.size();
    return static_cast<int>(total);
}

// A new list with convertFunc applied to each element in order.
template <class T, class F>
auto ConvertListType(const std::vector<T>& originList, F&& convertFunc)
    -> std::vector<std::decay_t<std::invoke_result_t<F&, const T&>>> {
    std::vector<std::decay_t<std::invoke_result_t<F&, const T&>>> converted;
    converted.reserve(originList.size());
    for (const T& item : originList) converted.push_back(convertFunc(item));
    return converted;
}
// As above for a list that may be absent: absent gives absent.
template <class T, class F>
auto ConvertListType(const std::vector<T>* originList, F&& convertFunc)
    -> std::optional<std::vector<std::decay_t<std::invoke_result_t<F&, const T&>>>> {
    if (originList == nullptr) return std::nullopt;
    return ConvertListType(*originList, std::forward<F>(convertFunc));
}

}  // namespace Out_Module
