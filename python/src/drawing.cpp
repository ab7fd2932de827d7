// SVG pictures of a molecule.
#include <string>

#include "molecule.h"
#include "molstruct/platform/svg/svg_dc.h"
#include "molstruct/render/picture.h"
#include "picture_options.h"

namespace py = pybind11;

namespace molstruct::python {

void RegisterDrawing(MoleculeClass& molecule) {
    molecule.def(
        "to_svg",
        [](PyMolecule& m, const py::int_& width, const py::int_& height, const py::int_& margin,
           bool numbers, bool groups, const std::string& background, const std::string& style,
           const std::string& layout, const std::string& hydrogens) {
            const PictureOptions options = MakePictureOptions(
                width, height, margin, numbers, groups, background, style, layout, hydrogens);
            const std::string svg = WithMolecule(m, [&options](CMolecule& c) {
                CSvgDC dc(options.draw.width, options.draw.height, kPictureDpi);
                DrawMolecule(c, dc, options);
                return dc.GetDocument();
            });
            return py::str(svg);
        },
        py::arg("width") = 400, py::arg("height") = 300, py::arg("margin") = 12,
        py::arg("numbers") = false, py::arg("groups") = false, py::arg("background") = "white",
        py::arg("style") = "modern", py::arg("layout") = "auto", py::arg("hydrogens") = "hide",
        "The SVG document of the molecule's drawing in the modern or the classic style; numbers "
        "shows the user numbers, groups the groups of the current method and the selected "
        "atoms. Modern style: layout \"auto\" lays out 3D coordinates or none in 2D, \"file\" "
        "projects the file's, \"2d\" always lays out; hydrogens \"hide\" leaves out explicit "
        "hydrogens that carry no information (unless numbers), \"keep\" draws them.");
}

}  // namespace molstruct::python
