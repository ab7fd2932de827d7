#include "molstruct/platform/qt/object.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace molstruct {
namespace {

struct ClassRegistry {
    std::mutex mutex;
    std::vector<const ClassModule*> modules;  // searched front to back
};

ClassRegistry& TheClassRegistry() {
    static ClassRegistry registry;
    return registry;
}

}  // namespace

const CRuntimeClass* CRuntimeClass::GetBaseClass() const {
    return m_pfnGetBaseClass != nullptr ? m_pfnGetBaseClass() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    if (base == nullptr) {
        return false;
    }
    for (const CRuntimeClass* current = this; current != nullptr;
         current = current->GetBaseClass()) {
        if (current == base) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<CObject> CRuntimeClass::CreateObject() const {
    return IsDynamicallyCreatable() ? m_pfnCreateObject() : nullptr;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* className) {
    if (className == nullptr) {
        return nullptr;
    }
    ClassRegistry& registry = TheClassRegistry();
    std::lock_guard lock(registry.mutex);
    for (const ClassModule* module : registry.modules) {
        for (const auto getClass : module->classes) {
            const CRuntimeClass* const record = getClass != nullptr ? getClass() : nullptr;
            if (record != nullptr && record->m_lpszClassName != nullptr &&
                std::strcmp(record->m_lpszClassName, className) == 0) {
                return record;
            }
        }
    }
    return nullptr;
}

void RegisterClassModule(const ClassModule& module) {
    ClassRegistry& registry = TheClassRegistry();
    std::lock_guard lock(registry.mutex);
    registry.modules.insert(registry.modules.begin(), &module);
}

void UnregisterClassModule(const ClassModule& module) {
    ClassRegistry& registry = TheClassRegistry();
    std::lock_guard lock(registry.mutex);
    std::erase(registry.modules, &module);
}

CObject::~CObject() = default;

const CRuntimeClass* CObject::GetRuntimeClass() const {
    return GetThisClass();
}

const CRuntimeClass* CObject::GetThisClass() {
    static constexpr CRuntimeClass record{"CObject", static_cast<int>(sizeof(CObject)), nullptr,
                                          nullptr};
    return &record;
}

bool CObject::IsKindOf(const CRuntimeClass* runtimeClass) const {
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

}  // namespace molstruct
