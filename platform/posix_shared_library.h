#pragma once

#include <dlfcn.h>

#include <optional>

namespace quorvane {

// A library of the system, loaded when it is first needed rather than when the program starts,
// so that a run that does not need it neither loads it nor anything it depends on. It stays
// loaded for the rest of the program: the functions found in it are used until the end.
class SharedLibrary {
 public:
  // The library of that name ("libz.so.1"); none when the system has no such library.
  [[nodiscard]] static std::optional<SharedLibrary> Load(const char* soname) {
    void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return std::nullopt;
    return SharedLibrary(handle);
  }

  // Sets `function` to the library's function of that name; false when it has none.
  template <typename Function>
  [[nodiscard]] bool Find(const char* name, Function& function) const {
    function = reinterpret_cast<Function>(::dlsym(handle_, name));
    return function != nullptr;
  }

 private:
  explicit SharedLibrary(void* handle) : handle_(handle) {}
  void* handle_;
};

}  // namespace quorvane
