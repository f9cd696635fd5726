/*
 * Opens the resource sub-files, then runs the rows of a loading table in order. The sub-files come
 * first because the rows bind their resources from them. Each row's value is published before its
 * work runs inside a catch-all, so a failing row is logged and the loop goes on to the next one.
 */
#include "game/scenes/LoadingThread.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/data/CKResourceFile.h"

std::atomic<std::uint32_t> LoadProgress{0};
std::atomic<bool> QuitRequested{false};

namespace {

constexpr std::int32_t MainSubFiles[] = {1, 2, 19};
constexpr std::int32_t LocaleSubFile = 1;
constexpr std::uint32_t LoadingDone = 100;

// A missing or unreadable sub-file only leaves its resources out: the pack reader has
// logged it, and the scenes that bind its resources log each miss and draw nothing.
void OpenSubFile(const WString& path, std::int32_t index) {
    try {
        OpenResourceFile(path, index);
    } catch (const ResourceFileError&) {
    } catch (const std::exception& error) {
        LogFormat(LogException, u"LoadingThread: Opening sub-file %d: %s", index, error.what());
    }
}

void OpenSubFiles() {
    for (std::int32_t index : MainSubFiles)
        OpenSubFile(MainResourceFile, index);
    if (CurrentLocale != nullptr) OpenSubFile(CurrentLocale->resourceFile, LocaleSubFile);
}

void RunStep(const LoadingStep& step) {
    if (step.run == nullptr) return;
    CKTexture::SetBindingSet(step.pictureSet);
    try {
        step.run();
    } catch (const std::exception& error) {
        LogFormat(LogException, u"LoadingThread: Initialize at %u%%: %s", step.progress,
                  error.what());
    } catch (...) {
        LogFormat(LogException, u"LoadingThread: Initialize at %u%% failed", step.progress);
    }
    // Reached after a caught exception too, so a row that throws cannot leave its picture set
    // bound for whatever is loaded next.
    CKTexture::SetBindingSet(CKTexture::kNoPictureSet);
}

}  // namespace

void RunLoadingThread(std::span<const LoadingStep> steps) {
    OpenSubFiles();
    for (const LoadingStep& step : steps) {
        // Quitting leaves the loop, not the function: the store of 100 below still runs, so 100
        // means the thread has finished, not that every row ran.
        if (QuitRequested.load(std::memory_order_acquire)) break;
        LoadProgress.store(step.progress, std::memory_order_release);
        RunStep(step);
    }
    LoadProgress.store(LoadingDone, std::memory_order_release);
}
