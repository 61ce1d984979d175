// Shared libraries through the dynamic loader (dlopen, dlsym, dlclose).
#include "platform/Library.h"

#include <dlfcn.h>

#include <system_error>
#include <utility>

namespace corvex::platform {

namespace {

std::string LoaderError() {
    const char* text = ::dlerror();
    return text != nullptr ? text : "";
}

}  // namespace

Library::~Library() {
    if (handle_ != nullptr) ::dlclose(handle_);
}

Library::Library(Library&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), loadError_(std::move(other.loadError_)) {}

Library& Library::operator=(Library&& other) noexcept {
    if (this != &other) {
        if (handle_ != nullptr) ::dlclose(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
        loadError_ = std::move(other.loadError_);
    }
    return *this;
}

Library Library::Open(const std::string& file, std::span<const std::filesystem::path> folders) {
    Library library;
    for (const std::filesystem::path& folder : folders) {
        if (!folder.is_absolute()) continue;
        const std::filesystem::path path = folder / file;
        std::error_code error;
        if (!std::filesystem::exists(path, error)) continue;
        // A full path: the loader takes exactly this file.
        library.handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library.handle_ == nullptr) library.loadError_ = LoaderError();
        return library;
    }
    return library;  // not found: nothing to report but absence
}

void* Library::Symbol(const char* name) const {
    return handle_ != nullptr ? ::dlsym(handle_, name) : nullptr;
}

std::filesystem::path ExecutableDir() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return exe.parent_path();
}

}  // namespace corvex::platform
