#include "molstruct/chemistry/atom_fields.h"

namespace molstruct {
namespace {

// The model has no accessor for these fields and this folder may not add one to it. Naming a
// private member in an explicit instantiation is allowed ([temp.spec.general]), so the
// instantiation below hands out pointers to the two fields; this file is the only place that
// does, and it only reads them.
template <typename Tag, typename Tag::Type Member>
struct FieldOf {
    friend constexpr typename Tag::Type Field(Tag) { return Member; }
};

struct ChargeTag {
    using Type = int Atom::*;
    friend constexpr Type Field(ChargeTag);
};
struct RadicalTag {
    using Type = int Atom::*;
    friend constexpr Type Field(RadicalTag);
};

template struct FieldOf<ChargeTag, &Atom::m_charge>;
template struct FieldOf<RadicalTag, &Atom::m_radical>;

}  // namespace

int AtomCharge(const Atom& atom) {
    return atom.*Field(ChargeTag{});
}

int AtomRadical(const Atom& atom) {
    return atom.*Field(RadicalTag{});
}

}  // namespace molstruct
