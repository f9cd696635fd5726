#pragma once
// The generator's pictures of the resources it lists, drawn one at a time for a test to look
// at, and what tells two of them apart. A test program using it defines
// FONDAREL_CONTENT_DATA_DIR and FONDAREL_CONTENT_FONT.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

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
