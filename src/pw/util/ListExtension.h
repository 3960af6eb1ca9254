// Stack and queue operations on a plain vector: push + pop is a stack,
// push + shift a queue (the flow queue drains with shift). Reads of an empty
// list give the element type's empty value (T{}, null for pointers).
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace pw {

struct ListExtension {
    template <class T, class U>
    static T& Push(std::vector<T>& list, U&& element) {
        list.push_back(std::forward<U>(element));
        return list.back();
    }

    // Removes and returns the element at index; past the end gives T{} and
    // removes nothing.
    template <class T>
    static T Splice(std::vector<T>& list, std::size_t index) {
        if (index >= list.size()) return T{};
        T element = std::move(list[index]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return element;
    }

    // Callers check the count first; an empty list gives T{}.
    template <class T>
    static T Pop(std::vector<T>& list) {
        return list.empty() ? T{} : Splice(list, list.size() - 1);
    }

    template <class T>
    static T Shift(std::vector<T>& list) {
        return Splice(list, 0);
    }

    template <class T>
    static T Last(const std::vector<T>& list) {
        return list.empty() ? T{} : list.back();
    }
};

}  // namespace pw
