// Loading a shared library by file name: from the application folder, else by the system's search.
#pragma once

#include <filesystem>
#include <string>

namespace corvex::platform {

class Library {
public:
    Library() = default;
    ~Library();
    Library(Library&& other) noexcept;
    Library& operator=(Library&& other) noexcept;
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // Loads `file` from `applicationDir` when that folder holds it; else, when the folder is
    // empty or lacks it, by the system's standard library search, which never looks in the
    // working folder. A file in the application folder that fails to load is not replaced by
    // another from the search: its failure is reported with the loader's reason.
    static Library Open(const std::string& file, const std::filesystem::path& applicationDir);

    bool loaded() const { return handle_ != nullptr; }
    // The loader's reason when a file was found but could not be loaded; empty when loaded or
    // when no file was found.
    const std::string& loadError() const { return loadError_; }
    // The address of an exported symbol, or nullptr.
    void* Symbol(const char* name) const;

private:
    void* handle_ = nullptr;
    std::string loadError_;
};

// The folder of the running executable, or an empty path when the system does not tell.
std::filesystem::path ExecutableDir();

}  // namespace corvex::platform
