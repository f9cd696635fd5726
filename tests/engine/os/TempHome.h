/*
 * The constructor records four variables before changing them, and the destructor puts them back.
 * The environment belongs to the whole process, so overlapping instances must be destroyed in
 * reverse order of construction.
 */
#pragma once
// A fresh temporary folder used as HOME for one test, with the XDG variables pointing
// into it (or unset); everything is restored and removed afterwards.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class TempHome {
  public:
    TempHome() {
        // A writable array, because mkdtemp replaces the X's in place.
        char pattern[] = "/tmp/fondarel-home-XXXXXX";
        const char* made = mkdtemp(pattern);
        root_ = made ? made : "/tmp";
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR", "XDG_RUNTIME_DIR"}) {
            const char* value = std::getenv(name);
            // Copied, since later changes may invalidate getenv's pointer. An unset variable is
            // kept apart from an empty one, so it is unset again afterwards.
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
        Set("HOME", root_);
        Unset("XDG_DATA_HOME");
        Unset("XDG_DOCUMENTS_DIR");
        Unset("XDG_RUNTIME_DIR");
    }
    ~TempHome() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        // Takes removal errors silently instead of throwing from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::string& Path() const { return root_; }
    // Only joins the path; nothing is created.
    std::string Sub(const std::string& relative) const { return root_ + "/" + relative; }
    // Only the four names recorded by the constructor are restored, so callers must save others
    // themselves.
    static void Set(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }
    static void Unset(const char* name) { unsetenv(name); }

  private:
    std::string root_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
