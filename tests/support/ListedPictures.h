#pragma once
// The generator's pictures of the resources it lists, drawn one at a time for a test to look
// at, and what tells two of them apart. A test program using it defines
// FONDAREL_CONTENT_DATA_DIR and FONDAREL_CONTENT_FONT.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tools/content/Pictures.h"
#include "tools/content/ResourceList.h"

// One picture maker for the whole program (its fonts stay open to the end).
inline const PictureMaker& ContentMaker() {
    static PictureMaker* maker = new PictureMaker(FONDAREL_CONTENT_FONT);
    return *maker;
}

// The entry of the generator's list with that path; a failure when it is not listed.
inline const ResourceSpec& ListedEntry(const std::string& path) {
    static ResourceList list = [] {
        ResourceList loaded;
        std::string error;
        EXPECT_TRUE(LoadResourceList(std::string(FONDAREL_CONTENT_DATA_DIR) + "/resources.tsv",
                                     loaded, error))
            << error;
        return loaded;
    }();
    for (const ResourceSpec& spec : list.entries)
        if (spec.path == path) return spec;
    static ResourceSpec none;
    ADD_FAILURE() << path << " is not listed";
    return none;
}

// Picture `frame` of the listed entry, drawn.
inline Canvas ListedFrame(const std::string& path, int frame) {
    const ResourceSpec& spec = ListedEntry(path);
    return ContentMaker().Draw(spec, frame, spec.frames);
}

// Every picture of each listed entry, drawn on several threads at once (each with a picture
// maker of its own, as the generator draws them): a long animation takes seconds, not a minute.
inline std::map<std::string, std::vector<Canvas>> ListedFrames(
    const std::vector<std::string>& paths) {
    std::vector<std::pair<const ResourceSpec*, int>> units;
    for (const std::string& path : paths) {
        const ResourceSpec& spec = ListedEntry(path);
        for (int f = 0; f < spec.frames; ++f)
            units.emplace_back(&spec, f);
    }
    std::vector<std::optional<Canvas>> drawn(units.size());
    std::atomic<std::size_t> next{0};
    auto work = [&](const PictureMaker& maker) {
        for (std::size_t u = next++; u < units.size(); u = next++)
            drawn[u] = maker.Draw(*units[u].first, units[u].second, units[u].first->frames);
    };
    // The makers are made (and their fonts opened) here, one after the other: the font
    // library's start and end are not for several threads at once.
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::unique_ptr<PictureMaker>> makers;
    for (unsigned t = 0; t < count; ++t)
        makers.push_back(std::make_unique<PictureMaker>(FONDAREL_CONTENT_FONT));
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < count; ++t)
        threads.emplace_back(work, std::cref(*makers[t]));
    work(*makers[0]);
    for (std::thread& t : threads)
        t.join();
    std::map<std::string, std::vector<Canvas>> frames;
    for (std::size_t u = 0; u < units.size(); ++u)
        frames[units[u].first->path].push_back(std::move(*drawn[u]));
    return frames;
}

// Pixels that differ between two pictures of one size, within a band of rows and columns
// (the whole picture by default).
inline int ChangedPixels(const Canvas& a, const Canvas& b, int fromRow = 0, int toRow = INT_MAX,
                         int fromCol = 0, int toCol = -1) {
    if (toCol < 0) toCol = a.Width();
    int n = 0;
    for (int y = std::max(0, fromRow); y < std::min(a.Height(), toRow); ++y)
        for (int x = std::max(0, fromCol); x < std::min(a.Width(), toCol); ++x)
            n += a.Pixel(x, y) != b.Pixel(x, y);
    return n;
}

// The lowest row with a mostly opaque pixel, -1 when none.
inline int LowestRow(const Canvas& c) {
    for (int y = c.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < c.Width(); ++x) {
            if ((c.Pixel(x, y) >> 24) > 128) return y;
        }
    }
    return -1;
}

// An entry made up for a test: path, kind, size and look.
inline ResourceSpec TestSpec(const std::string& path, EntryKind kind, int w, int h,
                             const std::string& look) {
    ResourceSpec s;
    s.path = path;
    s.kind = kind;
    s.width = w;
    s.height = h;
    s.look = look;
    return s;
}
