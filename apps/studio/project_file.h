#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "methods_catalog.h"
#include "studio_molecule.h"

namespace molstruct::studio {

// One functional group as the host stores it: its name and its 0-based atom indices.
struct StoredGroup {
    QString name;
    std::vector<int> atoms;
};

// The groups of one method, in the library's group order.
struct StoredMethodGroups {
    int method = 0;
    std::vector<StoredGroup> groups;
};

// Everything the studio keeps of a structure. As JSON:
//   { "format": "molstruct-studio project", "version": 1, "title": "...",
//     "molfile": "<compressed molfile string>",
//     "methods": [ { "id": 1, "name": "...", "candidates": [...] }, ... ],
//     "groups": [ { "method": 1, "groups": [ { "name": "...", "atoms": [0, 2] } ] } ],
//     "userNumbers": [ 1, 2, 3 ] }
// "userNumbers" holds the user number of each atom in molfile order.
struct ProjectData {
    QString title;
    CString molfile;
    MethodCatalog methods;
    std::vector<StoredMethodGroups> groups;
    std::vector<int> userNumbers;
};

// Reads the molecule through the exported API: its compressed molfile string, its methods
// (with the candidate names of the catalog), every group per method, and the user numbers.
ProjectData CaptureProject(StudioMolecule& molecule, const QString& title);

// Builds a new molecule from a project through the exported API. On failure returns nothing
// and error says what is wrong with the project.
std::unique_ptr<StudioMolecule> RestoreProject(const ProjectData& project, QString& error);

QByteArray ProjectToJson(const ProjectData& project);
std::optional<ProjectData> ProjectFromJson(const QByteArray& json, QString& error);

// Reads and restores a project file; error names the file and the problem.
std::unique_ptr<StudioMolecule> LoadProjectFile(const QString& path, QString& title,
                                                QString& error);
bool SaveProjectFile(const QString& path, const ProjectData& project, QString& error);

}  // namespace molstruct::studio
