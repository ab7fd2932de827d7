#pragma once

#include <QString>
#include <QStringList>

#include "molstruct/groups/molecule_perceiver.h"
#include "studio_molecule.h"

namespace molstruct::studio {

// Rings as the info panel lists them: a note on the whole list (the count, or that the search
// stopped early) and one line a ring, "6-ring: 1-2-3-4-5-6" by user number.
struct RingListing {
    QString note;
    QStringList lines;
};

// The smallest set of smallest rings.
RingListing SmallestRingListing(StudioMolecule& molecule, MoleculePerceiver& perceiver);
// Every cycle the host operation's ring walk meets, within its work budget.
RingListing WalkCycleListing(StudioMolecule& molecule);

}  // namespace molstruct::studio
