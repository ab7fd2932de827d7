#include "molstruct/groups/functional_group_names.h"

#include "molstruct/groups/functional_group_name_lookup.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace molstruct {
namespace {

struct TypeName {
    std::wstring_view type;
    std::wstring_view name;
};

// Sorted by type text.
constexpr TypeName kNames[] = {
    {L"BrC", L"alkyl bromide"},
    {L"Brc", L"aryl bromide"},
    {L"C#Cc", L"alkyne"},
    {L"C=Cc", L"alkene"},
    {L"CC#C", L"alkyne"},
    {L"CC#CC", L"alkyne"},
    {L"CC#N", L"nitrile"},
    {L"CC(=O)N(C)C", L"tertiary amide"},
    {L"CC(=O)N(C)c", L"tertiary amide"},
    {L"CC(=O)Nc", L"secondary amide"},
    {L"CC(=O)Oc", L"ester"},
    {L"CC(=O)c", L"ketone"},
    {L"CC(C)=C", L"alkene"},
    {L"CC(C)=NO", L"oxime"},
    {L"CC(C)=O", L"ketone"},
    {L"CC(Cl)=O", L"acyl chloride"},
    {L"CC(N)=N", L"amidine"},
    {L"CC(N)=NN", L"amidrazone"},
    {L"CC(N)=O", L"primary amide"},
    {L"CC(O)=O", L"carboxylic acid"},
    {L"CC(c)=NO", L"oxime"},
    {L"CC1CN1", L"aziridine"},
    {L"CC1CO1", L"epoxide"},
    {L"CC1OC1C", L"epoxide"},
    {L"CC=C", L"alkene"},
    {L"CC=C(C)C", L"alkene"},
    {L"CC=CC", L"alkene"},
    {L"CC=Cc", L"alkene"},
    {L"CC=NC", L"imine"},
    {L"CC=O", L"aldehyde"},
    {L"CCl", L"alkyl chloride"},
    {L"CF", L"alkyl fluoride"},
    {L"CI", L"alkyl iodide"},
    {L"CN", L"primary amine"},
    {L"CN(C)C", L"tertiary amine"},
    {L"CN(C)C(=O)N(C)C", L"urea"},
    {L"CN(C)C(=O)Nc", L"urea"},
    {L"CN(C)C(=O)c", L"tertiary amide"},
    {L"CN(C)S(=O)(=O)c", L"sulfonamide"},
    {L"CN(C)S(C)(=O)=O", L"sulfonamide"},
    {L"CN(C)c", L"tertiary aromatic amine"},
    {L"CN(O)=O", L"nitro"},
    {L"CN=C(C)C", L"imine"},
    {L"CN=C(C)c", L"imine"},
    {L"CN=C(N)N", L"guanidine"},
    {L"CN=C(c)c", L"imine"},
    {L"CN=N=N", L"azide"},
    {L"CNC", L"secondary amine"},
    {L"CNC(=O)NC", L"urea"},
    {L"CNC(=O)Nc", L"urea"},
    {L"CNC(=O)OC", L"carbamate"},
    {L"CNC(=O)c", L"secondary amide"},
    {L"CNC(C)=O", L"secondary amide"},
    {L"CNC(N)=N", L"guanidine"},
    {L"CNN=O", L"nitrosamine"},
    {L"CNS(=O)(=O)c", L"sulfonamide"},
    {L"CNS(C)(=O)=O", L"sulfonamide"},
    {L"CNc", L"secondary aromatic amine"},
    {L"CO", L"alcohol"},
    {L"COC", L"ether"},
    {L"COC(=O)N(C)C", L"carbamate"},
    {L"COC(=O)Nc", L"carbamate"},
    {L"COC(=O)c", L"ester"},
    {L"COC(C)(C)OC", L"acetal"},
    {L"COC(C)=O", L"ester"},
    {L"COC(C)OC", L"acetal"},
    {L"COC(N)=O", L"carbamate"},
    {L"COP(O)(O)=O", L"phosphate"},
    {L"COc", L"ether"},
    {L"CS", L"thiol"},
    {L"CS(=O)(=O)c", L"sulfone"},
    {L"CS(C)(=O)=O", L"sulfone"},
    {L"CS(C)=O", L"sulfoxide"},
    {L"CS(N)(=O)=O", L"sulfonamide"},
    {L"CS(O)(=O)=O", L"sulfonic acid"},
    {L"CSC", L"thioether"},
    {L"CSc", L"thioether"},
    {L"Clc", L"aryl chloride"},
    {L"Cn", L"aromatic nitrogen"},
    {L"Cn(c)c", L"aromatic nitrogen"},
    {L"Cnc", L"aromatic nitrogen"},
    {L"Fc", L"aryl fluoride"},
    {L"Ic", L"aryl iodide"},
    {L"N#Cc", L"nitrile"},
    {L"N=N=Nc", L"azide"},
    {L"NC(=N)c", L"amidine"},
    {L"NC(=O)c", L"primary amide"},
    {L"NC(N)=O", L"urea"},
    {L"NS(=O)(=O)c", L"sulfonamide"},
    {L"Nc", L"primary aromatic amine"},
    {L"O=C(c)Nc", L"secondary amide"},
    {L"O=C(c)c", L"ketone"},
    {L"O=Cc", L"aldehyde"},
    {L"O=S(=O)(c)Nc", L"sulfonamide"},
    {L"O=c", L"aromatic carbonyl"},
    {L"O=c(c)c", L"aromatic carbonyl"},
    {L"O=cc", L"aromatic carbonyl"},
    {L"OC(=O)c", L"carboxylic acid"},
    {L"ON(=O)c", L"nitro"},
    {L"OS(=O)(=O)c", L"sulfonic acid"},
    {L"Oc", L"phenol"},
    {L"S=c", L"aromatic thiocarbonyl"},
    {L"c-n", L"aromatic nitrogen"},
    {L"c-n(c)c", L"aromatic nitrogen"},
    {L"c-nc", L"aromatic nitrogen"},
    {L"cC=Cc", L"alkene"},
    {L"cNc", L"secondary aromatic amine"},
    {L"cOc", L"ether"},
    {L"cSc", L"thioether"},
    {L"cn", L"aromatic nitrogen"},
    {L"cn(c)c", L"aromatic nitrogen"},
    {L"cnc", L"aromatic nitrogen"},
    {L"co", L"aromatic oxygen"},
    {L"coc", L"aromatic oxygen"},
    {L"cs", L"aromatic sulfur"},
    {L"csc", L"aromatic sulfur"},
    {L"n", L"aromatic nitrogen"},
    {L"o", L"aromatic oxygen"},
    {L"s", L"aromatic sulfur"},
};

constexpr bool IsSorted() {
    for (std::size_t i = 1; i < std::size(kNames); ++i) {
        if (!(kNames[i - 1].type < kNames[i].type)) {
            return false;
        }
    }
    return true;
}
static_assert(IsSorted(), "the name table must be sorted by type text, without repeats");

}  // namespace

std::wstring_view LookUpFunctionalGroupName(std::wstring_view type) {
    const auto* found = std::lower_bound(
        std::begin(kNames), std::end(kNames), type,
        [](const TypeName& entry, std::wstring_view text) { return entry.type < text; });
    if (found == std::end(kNames) || found->type != type) {
        return {};
    }
    return found->name;
}

CString FunctionalGroupName(const CString& type) {
    const std::wstring_view name = LookUpFunctionalGroupName(type.View());
    return name.empty() ? CString() : CString(name);
}

}  // namespace molstruct
