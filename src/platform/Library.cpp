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

Library Library::Open(const std::string& file, const std::filesystem::path& applicationDir) {
    Library library;
    if (!applicationDir.empty()) {
        // A full path, so that the loader takes exactly this file.
        std::error_code error;
        const std::filesystem::path path = std::filesystem::absolute(applicationDir, error) / file;
        if (!error && std::filesystem::exists(path, error)) {
            library.handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (library.handle_ == nullptr) library.loadError_ = LoaderError();
            return library;
        }
    }
    // A bare name has no slash: the loader looks only in its standard places.
    library.handle_ = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library.handle_ == nullptr) LoaderError();  // not found: nothing to report but absence
    return library;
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
