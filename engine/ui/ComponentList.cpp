/*
 * Edits the vector of pointers and raises version_ with each edit, which is what makes a running
 * ForEach check its remaining entries; a new operation that changes items_ must do the same.
 */
#include "engine/ui/ComponentList.h"

#include <algorithm>

void ComponentList::Add(CKComponent* component) {
    items_.push_back(component);
    ++version_;
}

void ComponentList::Remove(CKComponent* component) {
    auto it = std::find(items_.begin(), items_.end(), component);
    if (it == items_.end()) return;
    items_.erase(it);
    ++version_;
}

void ComponentList::MoveToEnd(CKComponent* component) {
    auto it = std::find(items_.begin(), items_.end(), component);
    if (it == items_.end()) return;
    // Shifts the later entries down one place in order: A, B, C becomes B, C, A.
    std::rotate(it, it + 1, items_.end());
    ++version_;
}

int ComponentList::LastIndexOf(const CKComponent* component) const {
    for (std::size_t i = items_.size(); i-- > 0;) {
        if (items_[i] == component) return static_cast<int>(i);
    }
    return -1;
}

bool ComponentList::Contains(const CKComponent* component) const {
    return std::find(items_.begin(), items_.end(), component) != items_.end();
}
