#pragma once
// The folder a test program writes its files into: made under the system's temporary
// folder when first asked for, its own to this process, and removed with all it holds when
// the program ends. A test never writes into the folder it was started in (which may be the
// sources).

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace test_folder_detail {

struct OwnFolder {
    OwnFolder() {
        std::error_code error;
        std::filesystem::path base = std::filesystem::temp_directory_path(error);
        if (error) base = "/tmp";
        std::string pattern = (base / "fondarel-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();  // nowhere to write is no test
        path = pattern;
    }
    ~OwnFolder() {
        // A child forked by a test that ends through exit() leaves the folder to its parent.
        if (getpid() != owner) return;
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    OwnFolder(const OwnFolder&) = delete;
    OwnFolder& operator=(const OwnFolder&) = delete;
    std::filesystem::path path;
    pid_t owner = getpid();
};

}  // namespace test_folder_detail

// The program's own temporary folder (see above).
inline const std::filesystem::path& TestFolder() {
    static const test_folder_detail::OwnFolder folder;
    return folder.path;
}

// A path in the program's own folder, named after `stem`.
inline std::filesystem::path TestPath(const std::string& stem) {
    return TestFolder() / stem;
}
