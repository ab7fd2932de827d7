#pragma once

#include <memory>
#include <span>

#include "molstruct/platform/export.h"

namespace molstruct {

class CObject;
struct CRuntimeClass;

// The function that returns a class's record (its static GetThisClass).
using RuntimeClassGetter = const CRuntimeClass* (*)();

// The run-time record of a class: its name, object size and base class, and for a class
// that can be created dynamically the factory that builds one with its no-argument
// constructor. Each class with a record returns it from its static GetThisClass.
struct MOLSTRUCT_UI_API CRuntimeClass {
    const char* m_lpszClassName = nullptr;
    int m_nObjectSize = 0;
    RuntimeClassGetter m_pfnGetBaseClass = nullptr;  // null for CObject
    std::unique_ptr<CObject> (*m_pfnCreateObject)() = nullptr;

    const CRuntimeClass* GetBaseClass() const;
    // True for this class and every class it derives from; false for null.
    bool IsDerivedFrom(const CRuntimeClass* base) const;
    bool IsDynamicallyCreatable() const { return m_pfnCreateObject != nullptr; }
    // A new object of the class, or null when it cannot be created dynamically.
    std::unique_ptr<CObject> CreateObject() const;

    // The class of that name from the registered class modules, or null.
    static const CRuntimeClass* FromName(const char* className);
};

// The root of the window layer's classes: an object that knows its run-time class.
class MOLSTRUCT_UI_API CObject {
  public:
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject();
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    static const CRuntimeClass* GetThisClass();
    // True when the object's class is that class or derives from it.
    bool IsKindOf(const CRuntimeClass* runtimeClass) const;

  protected:
    CObject() = default;
};

namespace runtime_class_detail {

template <typename T>
std::unique_ptr<CObject> Construct() {
    return std::make_unique<T>();
}

}  // namespace runtime_class_detail

// The record of class T with base Base.
template <typename T, typename Base>
constexpr CRuntimeClass MakeRuntimeClass(const char* name) {
    return {name, static_cast<int>(sizeof(T)), &Base::GetThisClass, nullptr};
}

// The record of class T with base Base that can be created dynamically.
template <typename T, typename Base>
constexpr CRuntimeClass MakeDynamicRuntimeClass(const char* name) {
    return {name, static_cast<int>(sizeof(T)), &Base::GetThisClass,
            &runtime_class_detail::Construct<T>};
}

// Creates an object of the class and hands it over as a T; null when the class is null,
// cannot be created dynamically or does not derive from T.
template <typename T>
std::unique_ptr<T> CreateObjectAs(const CRuntimeClass* runtimeClass) {
    if (runtimeClass == nullptr || !runtimeClass->IsDerivedFrom(T::GetThisClass())) {
        return nullptr;
    }
    std::unique_ptr<CObject> object = runtimeClass->CreateObject();
    if (object == nullptr || !object->IsKindOf(T::GetThisClass())) {
        return nullptr;
    }
    return std::unique_ptr<T>(static_cast<T*>(object.release()));
}

// The run-time classes of one module.
struct ClassModule {
    std::span<const RuntimeClassGetter> classes;
};

// Adds a module to the front of the chain searched by CRuntimeClass::FromName; the module
// must stay alive until it is removed.
MOLSTRUCT_UI_API void RegisterClassModule(const ClassModule& module);
MOLSTRUCT_UI_API void UnregisterClassModule(const ClassModule& module);

}  // namespace molstruct
