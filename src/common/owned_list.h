#pragma once
// Owned lists: a model list owns its objects through unique_ptr. FreeListObjects frees them
// in index order (an object's destructor may still look at the later ones), then empties the
// list. Clearing the vector alone would leave the order of destruction unspecified.
#include <memory>
#include <vector>

namespace dvk {

template <typename T>
void FreeListObjects(std::vector<std::unique_ptr<T>>& list) {
    for (auto& object : list) object.reset();
    list.clear();
}

}  // namespace dvk
