#pragma once
// The content the build has made (its `content` target, by the generator from the same
// lists): the test programs take the generator's pictures from there rather than drawing
// them again for each test. FONDAREL_TEST_BINARY_DIR names the build folder (the test
// runner sets it); FONDAREL_CONTENT_DIR, when set, names another content folder.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Text.h"
#include "engine/data/CKResourceFile.h"
#include "tools/content/ResourceList.h"

class BuiltContent {
  public:
    // The bytes of a listed picture as the build's packs hold them: one part for a single
    // picture, one a frame for a list. False with a message when the content is not there
    // or does not hold the picture.
    static bool Parts(const ResourceSpec& spec, std::vector<std::vector<std::uint8_t>>& parts,
                      std::string& error) {
        return Instance().Find(spec, parts, error);
    }

    static std::filesystem::path Folder() {
        if (const char* dir = std::getenv("FONDAREL_CONTENT_DIR"); dir != nullptr && *dir != 0)
            return dir;
        if (const char* build = std::getenv("FONDAREL_TEST_BINARY_DIR");
            build != nullptr && *build != 0)
            return std::filesystem::path(build) / "content";
        return {};
    }

  private:
    static BuiltContent& Instance() {
        static BuiltContent content;
        return content;
    }

    bool Find(const ResourceSpec& spec, std::vector<std::vector<std::uint8_t>>& parts,
              std::string& error) {
        parts.clear();
        const std::filesystem::path folder = Folder();
        if (folder.empty()) {
            error = "FONDAREL_TEST_BINARY_DIR does not name the build folder";
            return false;
        }
        const std::filesystem::path file =
            folder / (spec.pack == PackKind::Locale ? "Locale.pak" : "Fondarel.pak");
        if (!std::filesystem::exists(file)) {
            error = file.string() + " is missing: the build makes it (its content target)";
            return false;
        }
        const int subFile = spec.subFiles.empty() ? 0 : spec.subFiles.front();
        std::unique_ptr<CKResourceFile>& pack = packs_[{file.string(), subFile}];
        if (pack == nullptr) {
            pack = std::make_unique<CKResourceFile>();
            try {
                if (!pack->Initialize(WidenUtf8(file.string()), subFile)) pack->Free();
            } catch (const ResourceFileError&) {
                pack->Free();
            }
        }
        if (!pack->IsLoaded()) {
            error = file.string() + " sub-file " + std::to_string(subFile) + " does not load";
            return false;
        }
        CKResource* resource = pack->GetResource(WidenUtf8(spec.path));
        if (resource == nullptr) {
            error = spec.path + " is not in " + file.string() + " sub-file " +
                    std::to_string(subFile) + ": the build's content is older than its list";
            return false;
        }
        auto bytesOf = [&](const CKResource& r) {
            const std::uint8_t* data = pack->GetDataPointer(r);
            return data == nullptr ? std::vector<std::uint8_t>{}
                                   : std::vector<std::uint8_t>(data, data + r.GetSize());
        };
        if (resource->GetType() == ResourceTypeMulti) {
            for (const auto& frame : resource->GetSubResources())
                parts.push_back(bytesOf(*frame));
        } else {
            parts.push_back(bytesOf(*resource));
        }
        for (const auto& part : parts) {
            if (part.empty()) {
                error = spec.path + " has no bytes in " + file.string();
                return false;
            }
        }
        return true;
    }

    std::map<std::pair<std::string, int>, std::unique_ptr<CKResourceFile>> packs_;
};
