#pragma once

// The dialogs of molstruct (libmolstruct-ui): include this one header.

#include "molstruct/molstruct.h"

#include "molstruct/platform/qt/application.h"
#include "molstruct/platform/qt/object.h"
#include "molstruct/platform/qt/painter_dc.h"
#include "molstruct/platform/qt/qt_message_sink.h"

#include "molstruct/ui/dialog_group_and_number.h"
#include "molstruct/ui/dialog_mol_group.h"
#include "molstruct/ui/help_settings.h"
#include "molstruct/ui/list_func_groups.h"
#include "molstruct/ui/list_method.h"
#include "molstruct/ui/mol_group_canvas.h"
#include "molstruct/ui/page_func_group.h"
#include "molstruct/ui/page_number_atoms.h"
#include "molstruct/ui/quenlo.h"
