#pragma once

// The exported core API of molstruct: include this one header. What it includes, and only
// that, is installed.

#include "molstruct/platform/codepage.h"
#include "molstruct/platform/color.h"
#include "molstruct/platform/cstring.h"
#include "molstruct/platform/dc.h"
#include "molstruct/platform/dynamic_library.h"
#include "molstruct/platform/exceptions.h"
#include "molstruct/platform/export.h"
#include "molstruct/platform/field_reader.h"
#include "molstruct/platform/file_reader.h"
#include "molstruct/platform/gdi_objects.h"
#include "molstruct/platform/geometry.h"
#include "molstruct/platform/logfont.h"
#include "molstruct/platform/message.h"
#include "molstruct/platform/metafile_dc.h"
#include "molstruct/platform/numeric.h"
#include "molstruct/platform/recording_dc.h"
#include "molstruct/platform/region.h"
#include "molstruct/platform/string_array.h"
#include "molstruct/platform/svg/font_metrics.h"
#include "molstruct/platform/svg/svg_dc.h"
#include "molstruct/platform/types.h"
#include "molstruct/platform/utf8.h"

#include "molstruct/containers/array.h"
#include "molstruct/containers/hash.h"
#include "molstruct/containers/list.h"

#include "molstruct/model/atom.h"
#include "molstruct/model/atom_group.h"
#include "molstruct/model/bond.h"
#include "molstruct/model/compressed_string.h"
#include "molstruct/model/mol_file.h"
#include "molstruct/model/molecule.h"
#include "molstruct/model/molfile_validation.h"

#include "molstruct/chemistry/aromaticity.h"
#include "molstruct/chemistry/composition.h"
#include "molstruct/chemistry/smallest_rings.h"
#include "molstruct/model/periodic_table.h"

#include "molstruct/groups/detected_groups.h"
#include "molstruct/groups/functional_group_finder.h"
#include "molstruct/groups/functional_group_names.h"
#include "molstruct/groups/molecule_perceiver.h"

#include "molstruct/render/depiction.h"
#include "molstruct/render/depiction_grid.h"
