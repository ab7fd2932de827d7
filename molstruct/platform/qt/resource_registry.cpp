/*
 * Keeps a process-wide list of resource modules and looks up dialogs and bitmaps in it by id. A
 * mutex guards the list, but found pointers are used after it is released, so resources must
 * outlive their use.
 */
#include "molstruct/platform/qt/resource_registry.h"

#include <algorithm>
#include <mutex>

namespace molstruct {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<const ResourceModule*> modules;  // searched front to back
};

// Built on first use, so modules can register during static initialisation in any order.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

template <typename T, typename Select>
const T* FindResource(UINT id, Select select) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    for (const ResourceModule* module : registry.modules) {
        for (const T* resource : select(*module)) {
            if (resource != nullptr && resource->id == id) {
                return resource;
            }
        }
    }
    return nullptr;
}

}  // namespace

void RegisterResourceModule(const ResourceModule& module) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // Inserting at the front lets a later module override an id that an earlier one also has.
    registry.modules.insert(registry.modules.begin(), &module);
}

void UnregisterResourceModule(const ResourceModule& module) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // Matches by address and removes repeated registrations too; an unknown module changes
    // nothing.
    std::erase(registry.modules, &module);
}

const DialogTemplate* FindDialogTemplate(UINT id) {
    return FindResource<DialogTemplate>(id, [](const ResourceModule& m) { return m.dialogs; });
}

const BitmapResource* FindBitmapResource(UINT id) {
    return FindResource<BitmapResource>(id, [](const ResourceModule& m) { return m.bitmaps; });
}

}  // namespace molstruct
