#pragma once

// Marks the classes and functions that libmolstruct exports; everything else stays hidden.
#if defined(MOLSTRUCT_BUILDING)
#define MOLSTRUCT_API __attribute__((visibility("default")))
#else
#define MOLSTRUCT_API __attribute__((visibility("default")))
#endif

// The same for libmolstruct-ui.
#define MOLSTRUCT_UI_API __attribute__((visibility("default")))
