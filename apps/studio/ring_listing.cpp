#include "ring_listing.h"

#include <QObject>

#include "groups_panel.h"

namespace molstruct::studio {
namespace {

QString RingLine(StudioMolecule& molecule, const std::vector<int>& ring) {
    return QObject::tr("%1-ring: %2")
        .arg(ring.size())
        .arg(UserNumberList(molecule, ring, QStringLiteral("-")));
}

QString IncompleteNote(qsizetype found) {
    return QObject::tr(
               "%1 found; the search stopped at its work budget, so the list is incomplete.")
        .arg(found);
}

}  // namespace

RingListing SmallestRingListing(StudioMolecule& molecule, MoleculePerceiver& perceiver) {
    const MoleculePerception& perception = perceiver.PerceiveRings(molecule);
    RingListing listing;
    for (const std::vector<int>& ring : perception.smallestRings) {
        listing.lines.append(RingLine(molecule, ring));
    }
    const auto found = static_cast<qsizetype>(perception.smallestRings.size());
    if (perception.status.stopped == PerceptionStage::kSmallestRings) {
        listing.note = IncompleteNote(found);
    } else {
        listing.note = found == 0 ? QObject::tr("none")
                                  : CountOf(found, QObject::tr("smallest ring"),
                                            QObject::tr("smallest rings"));
    }
    return listing;
}

RingListing WalkCycleListing(StudioMolecule& molecule) {
    Hash<int, Array<int>> rings;
    molecule.GetRings(rings);
    RingListing listing;
    for (int i = 0; i < rings.GetCount(); ++i) {
        const Array<int>& ring = rings.GetValueAt(i);
        listing.lines.append(RingLine(molecule, std::vector<int>(ring.begin(), ring.end())));
    }
    const qsizetype found = rings.GetCount();
    listing.note = CMolecule::AreLastRingsComplete()
                       ? CountOf(found, QObject::tr("cycle"), QObject::tr("cycles"))
                       : IncompleteNote(found);
    return listing;
}

}  // namespace molstruct::studio
