// ListExtensions: taking elements out of a list by index, at random or from the end, and shuffling.
#pragma once

#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/engine/random.h"

namespace Tessel {

class ListExtensions {
public:
    template <class T>
    static T GetAndRemove(std::vector<T>& list, size_t index) {
        T item = std::move(list.at(index));
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return item;
    }

    // Uniform over the whole list, drawn from the engine's seeded random.
    template <class T>
    static T GetRandomAndRemove(std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("List is empty");
        const int index = Platform::Random::Range(0, static_cast<int>(list.size()));
        return GetAndRemove(list, static_cast<size_t>(index));
    }

    template <class T>
    static T GetLastAndRemove(std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("List is empty");
        T item = std::move(list.back());
        list.pop_back();
        return item;
    }

    // Drawing every element at random from a copy gives each order the same chance.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        std::vector<T> copy = std::move(list);
        list.clear();
        list.reserve(copy.size());
        while (!copy.empty()) list.push_back(GetRandomAndRemove(copy));
    }
};

}  // namespace Tessel
