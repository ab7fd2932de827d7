#include "molstruct/platform/svg/svg_dc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string_view>

#include "molstruct/platform/svg/svg_number.h"
#include "molstruct/platform/utf8.h"

namespace molstruct {

namespace {

constexpr double kMaxCoordinate = 1e9;
constexpr std::string_view kDefaultFamily =
    "Arial, 'Liberation Sans', Arimo, Helvetica, sans-serif";

// Characters that XML 1.0 cannot carry become U+FFFD.
bool IsXmlCharacter(char32_t code) {
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code < 0xD800) ||
           (code >= 0xE000 && code < 0xFFFE) || (code >= 0x10000 && code <= 0x10FFFF);
}

void AppendEscaped(std::string& out, std::wstring_view text) {
    for (const wchar_t ch : text) {
        const auto code = static_cast<char32_t>(ch);
        switch (code) {
            case U'&':
                out += "&amp;";
                break;
            case U'<':
                out += "&lt;";
                break;
            case U'>':
                out += "&gt;";
                break;
            case U'"':
                out += "&quot;";
                break;
            case U'\'':
                out += "&apos;";
                break;
            default:
                AppendUtf8(out, IsXmlCharacter(code) ? code : U'\uFFFD');
        }
    }
}

const char* DashArray(UINT style) {
    switch (style) {
        case PS_DASH:
            return "18 6";
        case PS_DOT:
            return "3 3";
        case PS_DASHDOT:
            return "9 6 3 6";
        case PS_DASHDOTDOT:
            return "9 3 3 3 3 3";
        default:
            return nullptr;
    }
}

}  // namespace

CSvgDC::CSvgDC(int width, int height, int dpi)
    : CDC(dpi, dpi, CSize(width, height), false),
      m_width(std::max(width, 0)),
      m_height(std::max(height, 0)) {
    m_body.reserve(16384);
}

std::string CSvgDC::GetDocument() const {
    std::string document;
    document.reserve(m_body.size() + 512);
    document +=
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"";
    document += " version=\"1.1\" width=\"" + std::to_string(m_width) + "\" height=\"" +
                std::to_string(m_height) + "\" viewBox=\"0 0 " + std::to_string(m_width) + " " +
                std::to_string(m_height) + "\"";
    document += " stroke-linecap=\"round\" stroke-linejoin=\"round\" font-family=\"";
    document += kDefaultFamily;
    document += "\">\n";
    document += m_body;
    if (m_clipGroupOpen) {
        document += "</g>\n";
    }
    document += "</svg>\n";
    return document;
}

bool CSvgDC::SaveToFile(const std::string& path) const {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                               &std::fclose);
    if (file == nullptr) {
        return false;
    }
    const std::string document = GetDocument();
    return std::fwrite(document.data(), 1, document.size(), file.get()) == document.size();
}

void CSvgDC::AppendNumber(double value) {
    if (!std::isfinite(value)) {
        value = 0;
    }
    AppendTwoDecimals(m_body, std::clamp(value, -kMaxCoordinate, kMaxCoordinate));
}

void CSvgDC::AppendAttribute(const char* name, double value) {
    m_body += ' ';
    m_body += name;
    m_body += "=\"";
    AppendNumber(value);
    m_body += '"';
}

void CSvgDC::AppendColor(const char* name, COLORREF color) {
    m_body += ' ';
    m_body += name;
    m_body += "=\"";
    AppendHexColor(m_body, color);
    m_body += '"';
}

void CSvgDC::AppendStroke() {
    const LOGPEN& pen = State().pen;
    if (pen.lopnStyle == PS_NULL) {
        m_body += " stroke=\"none\"";
        return;
    }
    AppendColor("stroke", pen.lopnColor);
    const double width = DevicePenWidth();
    AppendAttribute("stroke-width", width);
    if (const char* dashes = DashArray(pen.lopnStyle)) {
        m_body += " stroke-dasharray=\"";
        m_body += dashes;
        m_body += '"';
        m_body += " stroke-linecap=\"butt\"";
    }
}

void CSvgDC::AppendFill(const LOGBRUSH& brush) {
    if (brush.lbStyle == BS_NULL) {
        m_body += " fill=\"none\"";
        return;
    }
    AppendColor("fill", brush.lbColor);
    if (State().fillAlpha != 255) {
        AppendAttribute("fill-opacity", State().fillAlpha / 255.0);
    }
}

void CSvgDC::AppendPoints(const CPoint* points, int count) {
    const auto bounded = [](double value) {
        return std::isfinite(value) ? std::clamp(value, -kMaxCoordinate, kMaxCoordinate) : 0.0;
    };
    for (int i = 0; i < count; ++i) {
        // "x,y", with a space before all but the first, appended at once.
        char text[2 * kTwoDecimalsRoom + 2];
        char* end = text;
        *end = ' ';
        end += i > 0 ? 1 : 0;
        end = WriteTwoDecimals(end, bounded(ToDeviceX(points[i].x)));
        *end++ = ',';
        end = WriteTwoDecimals(end, bounded(ToDeviceY(points[i].y)));
        m_body.append(text, static_cast<std::size_t>(end - text));
    }
}

void CSvgDC::OnPolyline(const CPoint* points, int count) {
    m_body += "<polyline points=\"";
    AppendPoints(points, count);
    m_body += "\" fill=\"none\"";
    AppendStroke();
    m_body += "/>\n";
}

// One path of several subpaths: each keeps its own caps, as separate polylines would.
void CSvgDC::OnPolyPolyline(const CPoint* points, const DWORD* counts, int polylines) {
    m_body += "<path d=\"";
    for (int i = 0; i < polylines; ++i) {
        const int count = static_cast<int>(counts[i]);
        m_body += i == 0 ? "M" : " M";
        AppendPoints(points, 1);
        m_body += 'L';
        AppendPoints(points + 1, count - 1);
        points += count;
    }
    m_body += "\" fill=\"none\"";
    AppendStroke();
    m_body += "/>\n";
}

void CSvgDC::OnPolygon(const CPoint* points, int count) {
    m_body += "<polygon points=\"";
    AppendPoints(points, count);
    m_body += '"';
    AppendFill(State().brush);
    AppendStroke();
    m_body += "/>\n";
}

void CSvgDC::OnRectangle(const CRect& rect) {
    // A path rather than a rect, so that a rectangle of no size still shows as a point.
    const DeviceRect box = ToDevice(rect);
    m_body += "<path d=\"M";
    AppendNumber(box.left);
    m_body += ' ';
    AppendNumber(box.top);
    m_body += 'H';
    AppendNumber(box.right);
    m_body += 'V';
    AppendNumber(box.bottom);
    m_body += 'H';
    AppendNumber(box.left);
    m_body += "Z\"";
    AppendFill(State().brush);
    AppendStroke();
    m_body += "/>\n";
}

void CSvgDC::OnEllipse(const CRect& rect) {
    const DeviceRect box = ToDevice(rect);
    m_body += "<ellipse";
    AppendAttribute("cx", (box.left + box.right) / 2);
    AppendAttribute("cy", (box.top + box.bottom) / 2);
    AppendAttribute("rx", (box.right - box.left) / 2);
    AppendAttribute("ry", (box.bottom - box.top) / 2);
    AppendFill(State().brush);
    AppendStroke();
    m_body += "/>\n";
}

void CSvgDC::OnFillRect(const CRect& rect, const LOGBRUSH& brush) {
    if (brush.lbStyle == BS_NULL) {
        return;
    }
    const DeviceRect box = ToDevice(rect);
    m_body += "<rect";
    AppendAttribute("x", box.left);
    AppendAttribute("y", box.top);
    AppendAttribute("width", box.right - box.left);
    AppendAttribute("height", box.bottom - box.top);
    AppendFill(brush);
    m_body += "/>\n";
}

void CSvgDC::AppendFontFamily() {
    const LOGFONTW& font = State().font;
    const std::wstring_view face(font.lfFaceName, std::wcslen(font.lfFaceName));
    if (face.empty() || face == L"Arial") {
        return;
    }
    m_body += " font-family=\"'";
    for (const wchar_t ch : face) {
        if (ch != L'\'') {
            AppendEscaped(m_body, std::wstring_view(&ch, 1));
        }
    }
    m_body += "', ";
    m_body += kDefaultFamily;
    m_body += '"';
}

void CSvgDC::AppendTextLine(const TextLine& line, const RealisedFont& font) {
    if (State().bkMode == OPAQUE) {
        m_body += "<rect";
        AppendAttribute("x", line.left);
        AppendAttribute("y", line.top);
        AppendAttribute("width", line.width);
        AppendAttribute("height", font.cellHeight);
        AppendColor("fill", State().bkColor);
        m_body += "/>\n";
    }
    m_body += "<text";
    const double baseline = line.top + font.ascent;
    if (std::abs(font.stretch - 1.0) < 1e-3) {
        AppendAttribute("x", line.left);
        AppendAttribute("y", baseline);
    } else {
        m_body += " transform=\"matrix(";
        AppendNumber(font.stretch);
        m_body += " 0 0 1 ";
        AppendNumber(line.left);
        m_body += ' ';
        AppendNumber(baseline);
        m_body += ")\"";
    }
    AppendAttribute("font-size", font.emHeight);
    AppendFontFamily();
    AppendColor("fill", State().textColor);
    m_body += " xml:space=\"preserve\">";
    AppendEscaped(m_body, line.text);
    m_body += "</text>\n";
}

int CSvgDC::OpenClipGroup(const DeviceRect& box) {
    const int id = m_nextClipId++;
    m_body += "<clipPath id=\"clip" + std::to_string(id) + "\"><rect";
    AppendAttribute("x", box.left);
    AppendAttribute("y", box.top);
    AppendAttribute("width", box.right - box.left);
    AppendAttribute("height", box.bottom - box.top);
    m_body += "/></clipPath>\n<g clip-path=\"url(#clip" + std::to_string(id) + ")\">\n";
    return id;
}

void CSvgDC::OnDrawText(const CString& text, const CRect& rect, UINT format, const TextRun& run) {
    if (run.hidden) {
        return;
    }
    if (run.clipToBox) {
        OpenClipGroup(run.box);
    }
    for (const TextLine& line : *run.lines) {
        AppendTextLine(line, run.font);
    }
    if (run.clipToBox) {
        m_body += "</g>\n";
    }
}

void CSvgDC::OnClipChanged() {
    if (m_clipGroupOpen) {
        m_body += "</g>\n";
        m_clipGroupOpen = false;
    }
    if (State().clipped) {
        const CRect& clip = State().clipBox;
        OpenClipGroup(DeviceRect{static_cast<double>(clip.left), static_cast<double>(clip.top),
                                 static_cast<double>(clip.right),
                                 static_cast<double>(clip.bottom)});
        m_clipGroupOpen = true;
    }
}

}  // namespace molstruct
