/*
 * Overrides write "name.Method" lines into a journal that the test owns, so probes sharing one
 * journal show the order of calls between them. Initialize, Free, Open, Close, Pause and Resume
 * then pass on to CKComponent, while Update, Render and HandleEvent end here. Events go to a list
 * of the probe's own instead of the journal, and Render also keeps the rect and alpha it had at
 * that moment.
 */
#pragma once
// A component that writes down what reaches it, for routing and lifecycle tests.

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/CKComponent.h"

struct ReceivedEvent {
    int type;
    float x, y;
};

class ProbeComponent : public CKComponent {
  public:
    // The journal is borrowed and must outlive the calls made on the probe; with null, Note writes
    // nothing.
    explicit ProbeComponent(std::string name = "", std::vector<std::string>* journal = nullptr)
        : name_(std::move(name)), journal_(journal) {}

    ProbeComponent(std::string name, float x, float y, float w, float h,
                   std::vector<std::string>* journal = nullptr)
        : ProbeComponent(std::move(name), journal) {
        SetRect(KRect(x, y, w, h));
    }

    void Initialize() override {
        Note("Initialize");
        CKComponent::Initialize();
    }
    void Free() override {
        Note("Free");
        CKComponent::Free();
    }
    bool Open() override {
        Note("Open");
        return CKComponent::Open();
    }
    bool Close() override {
        Note("Close");
        return CKComponent::Close();
    }
    void Update() override { Note("Update"); }
    void Render() override {
        Note("Render");
        renderedRects.push_back(GetRect());
        renderedAlphas.push_back(GetAlpha());
    }
    bool Pause() override {
        Note("Pause");
        return CKComponent::Pause();
    }
    bool Resume() override {
        Note("Resume");
        return CKComponent::Resume();
    }
    void HandleEvent(CKEvent event) override {
        events.push_back({event.type, event.x, event.y});
        // The event is already in the list when the hook runs, so a hook that looks at events
        // finds the current one last.
        if (onEvent) onEvent(event);
    }

    std::vector<int> Types() const {
        std::vector<int> types;
        for (const ReceivedEvent& e : events)
            types.push_back(e.type);
        return types;
    }

    std::vector<ReceivedEvent> events;
    std::vector<KRect> renderedRects;
    std::vector<int> renderedAlphas;
    std::function<void(const CKEvent&)> onEvent;

  private:
    void Note(const char* what) {
        if (journal_ != nullptr) journal_->push_back(name_ + "." + what);
    }

    std::string name_;
    std::vector<std::string>* journal_;
};
