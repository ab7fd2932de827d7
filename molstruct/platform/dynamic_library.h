#pragma once

#include <string>

#include "molstruct/platform/export.h"

namespace molstruct {

// A shared library loaded at run time; unloaded when the object is destroyed.
class MOLSTRUCT_API DynamicLibrary {
  public:
    DynamicLibrary() = default;
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;
    DynamicLibrary(DynamicLibrary&& other) noexcept;
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;

    // Loads the library of that file name (searched like the system's loader does).
    bool Open(const std::string& fileName);
    void Close();
    bool IsOpen() const { return m_handle != nullptr; }
    // The address of an exported symbol, or null.
    void* Symbol(const char* name) const;

  private:
    void* m_handle = nullptr;
};

}  // namespace molstruct
