#pragma once
// The enabled components of one kind, for the renderer to walk each frame without searching the
// world. Components join in OnEnable and leave in OnDisable, so the list changes only then.

#include <algorithm>
#include <span>
#include <vector>

namespace engine {

template <class T>
class EnabledList {
public:
    void Add(T* item) {
        if (std::find(_items.begin(), _items.end(), item) == _items.end()) {
            _items.push_back(item);
        }
    }
    void Remove(T* item) { std::erase(_items, item); }
    std::span<T* const> Items() const { return _items; }

private:
    std::vector<T*> _items;
};

}  // namespace engine
