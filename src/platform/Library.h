// Loading a shared library by file name from a list of absolute folders, never by a bare name.
#pragma once

#include <filesystem>
#include <span>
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

    // Loads `file` from the first of `folders` that holds it, by its full path. An empty or
    // relative folder is skipped, and no bare name goes to the loader: its search would take
    // LD_LIBRARY_PATH, whose empty entry is the working folder, the output folder of a run. A
    // file that is there but fails to load is not replaced by one from a later folder: its
    // failure is reported with the loader's reason.
    static Library Open(const std::string& file, std::span<const std::filesystem::path> folders);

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
