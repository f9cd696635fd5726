#pragma once
// An ordered list of components that it does not own: the draw order and the event order
// of a scene or a frame. Walking it is safe against changes made by the components it
// visits (a click callback that removes, adds or reorders components, or closes the
// scene): the walk visits the entries present when it began, in that order, and skips
// those removed since; entries added meanwhile wait for the next walk.

#include <cstddef>
#include <cstdint>
#include <vector>

class CKComponent;

class ComponentList {
  public:
    // Appends; the same pointer may be listed twice.
    void Add(CKComponent* component);
    // Removes the first entry equal to `component`; absent, nothing happens.
    void Remove(CKComponent* component);
    // Moves the first entry equal to `component` to the end; absent, nothing changes.
    void MoveToEnd(CKComponent* component);
    // Position of the last entry equal to `component`, -1 when absent.
    int LastIndexOf(const CKComponent* component) const;
    bool Contains(const CKComponent* component) const;

    std::size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    CKComponent* At(std::size_t index) const { return items_[index]; }
    const std::vector<CKComponent*>& Items() const { return items_; }

    template <class Visit>
    void ForEach(Visit&& visit) {
        const std::vector<CKComponent*> snapshot = items_;
        const std::uint64_t version = version_;
        for (CKComponent* component : snapshot) {
            if (component == nullptr) continue;
            if (version_ != version && !Contains(component)) continue;
            visit(component);
        }
    }

  private:
    std::vector<CKComponent*> items_;
    std::uint64_t version_ = 0;  // grows with every change, so a walk knows to re-check
};
