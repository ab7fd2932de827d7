// PNG pictures of a molecule through the Qt painter context. Python's headers come before Qt's,
// whose "slots" would otherwise rename a member of Python's.
#include "molecule.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <string>

#include "molstruct/platform/numeric.h"
#include "molstruct/platform/qt/painter_dc.h"
#include "molstruct/render/picture.h"
#include "picture_options.h"
#include "qt_application.h"
#include "qt_bindings.h"

namespace py = pybind11;

namespace molstruct::python {
namespace {

std::string RenderPng(CMolecule& molecule, const PictureOptions& options) {
    QImage image(options.draw.width, options.draw.height, QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = TruncToInt(kPictureDpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        CPainterDC dc(&painter, kPictureDpi, kPictureDpi,
                      CSize(options.draw.width, options.draw.height));
        DrawMolecule(molecule, dc, options);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        return std::string();
    }
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

void RegisterPng(py::module_& module) {
    module.def(
        "to_png",
        [](PyMolecule& m, const py::int_& width, const py::int_& height, const py::int_& margin,
           bool numbers, bool groups, const std::string& background, const std::string& style,
           const std::string& layout, const std::string& hydrogens) {
            const PictureOptions options = MakePictureOptions(
                width, height, margin, numbers, groups, background, style, layout, hydrogens);
            const std::string png = WithMolecule(m, [&options](CMolecule& c) {
                EnsureQtApplication();
                return RenderPng(c, options);
            });
            if (png.empty()) {
                throw std::runtime_error("the PNG picture could not be rendered");
            }
            return py::bytes(png);
        },
        py::arg("molecule"), py::arg("width"), py::arg("height"), py::arg("margin"),
        py::arg("numbers"), py::arg("groups"), py::arg("background"), py::arg("style"),
        py::arg("layout"), py::arg("hydrogens"));
}

}  // namespace molstruct::python
