#pragma once

#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "molfile_record.h"
#include "project_file.h"

namespace molstruct::studio {

// The records of the SD file a structure was taken from, shared by every state that shows one
// of them.
struct RecordSource {
    QString path;
    std::vector<MolfileRecord> records;
};

// The records of the file, other than the one shown, that the user changed: their state as a
// project, by position in the file. Records not in it are as the file holds them.
using RecordEdits = std::map<int, ProjectData>;

// Everything the studio needs to bring a document back: the molecule as the exported API shows
// it (molfile, methods, groups per method, user numbers), its selected atoms, where it came
// from and whether it had unsaved changes.
struct DocumentState {
    ProjectData project;
    std::vector<int> selectedAtoms;
    QString projectPath;
    QString sourcePath;
    std::shared_ptr<const RecordSource> records;
    int recordIndex = -1;
    std::shared_ptr<const RecordEdits> edits;  // null when no other record was changed
    bool recordChanged = false;                // the record shown differs from the file's
    bool modified = false;
};

// True when both states show the same structure with the same groups, numbers and selection.
bool SameContent(const DocumentState& a, const DocumentState& b);

}  // namespace molstruct::studio
