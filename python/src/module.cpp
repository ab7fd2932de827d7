// The extension module molstruct._molstruct; the package molstruct wraps it.
#include <pybind11/pybind11.h>

#include "bindings.h"
#include "errors.h"
#include "molecule.h"
#include "packed_values.h"

PYBIND11_MODULE(_molstruct, module) {
    using namespace molstruct::python;
    module.doc() = "molstruct's core for Python: molecules, SD records, info and blocks.";
    module.attr("__version__") = MOLSTRUCT_VERSION;
    RegisterErrors(module);
    RegisterChemistryTypes(module);
    RegisterMolecule(module);
    RegisterSearch(module);
    RegisterRecords(module);
    RegisterSmilesRecords(module);
    RegisterInfo(module);
    RegisterBlocks(module);
    RegisterPackedValues(module);
    InstallLoggingBridge(module);
}
