#pragma once

#include <QString>

#include "methods_catalog.h"
#include "molstruct/model/molecule.h"

namespace molstruct::studio {

// The studio's molecule: the library asks it for the group names of a method, and it answers
// from its methods catalog. When the selected atoms are a functional group the library detects
// (its atoms, or its atoms with their environment), the group's name, or its type text when it
// has no name, comes first; then the catalog's names that fit the selected atoms (GroupFit),
// then the rest of them.
class StudioMolecule : public CMolecule {
  public:
    explicit StudioMolecule(MethodCatalog catalog = {});

    const MethodCatalog& Catalog() const { return m_catalog; }

  protected:
    void getFunctionalGroups(int method, Array<CString>& names, bool showAll) override;

  private:
    void registerMethods();

    MethodCatalog m_catalog;
};

CString ToCString(const QString& text);
QString ToQString(const CString& text);
// "1 group" or "3 groups": the count with the word for one or for several.
QString CountOf(qsizetype count, const QString& one, const QString& several);

}  // namespace molstruct::studio
