// What the library does when a process loads and unloads it: its dialog templates and bitmaps
// join the chain of resource modules, its run-time classes the chain of class modules, and
// messages to the user go to Qt message boxes.

#include "molstruct/platform/message.h"
#include "molstruct/platform/qt/qt_message_sink.h"
#include "molstruct/platform/qt/resource_registry.h"
#include "molstruct/resources/library_resources.h"
#include "molstruct/ui/help_settings.h"
#include "molstruct/ui/library_classes.h"

namespace molstruct {
namespace {

class LibraryRegistration {
  public:
    LibraryRegistration() {
        RegisterResourceModule(LibraryResources());
        RegisterClassModule(LibraryClasses());
        MessageSink previous = SetMessageSink(MessageSink());
        m_previousSink = previous;
        SetMessageSink(MakeQtMessageSink(std::move(previous)));
        ResetHelpSettings();
    }
    ~LibraryRegistration() {
        SetMessageSink(m_previousSink);
        UnregisterClassModule(LibraryClasses());
        UnregisterResourceModule(LibraryResources());
    }
    LibraryRegistration(const LibraryRegistration&) = delete;
    LibraryRegistration& operator=(const LibraryRegistration&) = delete;

  private:
    MessageSink m_previousSink;
};

const LibraryRegistration s_registration;

}  // namespace
}  // namespace molstruct
