#include "json_values.h"

#include <charconv>
#include <string>
#include <vector>

#include "collector.h"

namespace py = pybind11;

namespace molstruct::python {
namespace {

[[noreturn]] void NotJson(const char* what) {
    throw py::value_error(std::string("not JSON: ") + what);
}

void SkipSpace(std::string_view& text) {
    std::size_t i = 0;
    while (i < text.size() &&
           (text[i] == ' ' || text[i] == '\n' || text[i] == '\r' || text[i] == '\t')) {
        ++i;
    }
    text.remove_prefix(i);
}

bool Consume(std::string_view& text, char c) {
    SkipSpace(text);
    if (!text.empty() && text.front() == c) {
        text.remove_prefix(1);
        return true;
    }
    return false;
}

bool ConsumeWord(std::string_view& text, std::string_view word) {
    if (text.substr(0, word.size()) != word) {
        return false;
    }
    text.remove_prefix(word.size());
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

unsigned ReadHex4(std::string_view& text) {
    if (text.size() < 4) {
        NotJson("a short \\u escape");
    }
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = HexDigit(text[static_cast<std::size_t>(i)]);
        if (digit < 0) {
            NotJson("a bad \\u escape");
        }
        value = value * 16 + static_cast<unsigned>(digit);
    }
    text.remove_prefix(4);
    return value;
}

// A code point as UTF-8; lone surrogates too, as Python's "surrogatepass" reads them back.
void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

char Unescaped(char c) {
    switch (c) {
        case '"':
            return '"';
        case '\\':
            return '\\';
        case '/':
            return '/';
        case 'b':
            return '\b';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        default:
            NotJson("a bad escape");
    }
}

// The text of a string whose opening quote is consumed, with its escapes resolved, up to and
// past its closing quote.
std::string StringText(std::string_view& text) {
    std::string out;
    for (;;) {
        const std::size_t stop = text.find_first_of("\"\\");
        if (stop == std::string_view::npos) {
            NotJson("an unterminated string");
        }
        out.append(text.data(), stop);
        const char c = text[stop];
        text.remove_prefix(stop + 1);
        if (c == '"') {
            return out;
        }
        if (text.empty()) {
            NotJson("an unterminated string");
        }
        const char escape = text.front();
        text.remove_prefix(1);
        if (escape != 'u') {
            out += Unescaped(escape);
            continue;
        }
        unsigned code = ReadHex4(text);
        if (code >= 0xD800 && code < 0xDC00 && text.size() >= 6 && text[0] == '\\' &&
            text[1] == 'u') {
            std::string_view low = text.substr(2);
            const unsigned second = ReadHex4(low);
            if (second >= 0xDC00 && second < 0xE000) {
                code = 0x10000 + ((code - 0xD800) << 10) + (second - 0xDC00);
                text = low;
            }
        }
        AppendUtf8(out, code);
    }
}

py::object Decoded(std::string_view utf8) {
    PyObject* object =
        PyUnicode_DecodeUTF8(utf8.data(), static_cast<Py_ssize_t>(utf8.size()), "surrogatepass");
    if (object == nullptr) {
        throw py::error_already_set();
    }
    return py::reinterpret_steal<py::object>(object);
}

}  // namespace

py::object JsonValueReader::Read(std::string_view& text) {
    SkipSpace(text);
    if (text.empty()) {
        NotJson("the text ends where a value should be");
    }
    switch (text.front()) {
        case '{':
            return ReadObject(text);
        case '[':
            return ReadArray(text);
        case '"':
            return ReadString(text);
        case 't':
            if (ConsumeWord(text, "true")) {
                return py::bool_(true);
            }
            break;
        case 'f':
            if (ConsumeWord(text, "false")) {
                return py::bool_(false);
            }
            break;
        case 'n':
            if (ConsumeWord(text, "null")) {
                return py::none();
            }
            break;
        default:
            return ReadNumber(text);
    }
    NotJson("an unknown word");
}

py::object JsonValueReader::ReadArray(std::string_view& text) {
    text.remove_prefix(1);
    std::vector<py::object> items;
    if (!Consume(text, ']')) {
        do {
            items.push_back(Read(text));
        } while (Consume(text, ','));
        if (!Consume(text, ']')) {
            NotJson("an array without its end");
        }
    }
    const auto size = static_cast<Py_ssize_t>(items.size());
    py::tuple tuple(size);
    for (Py_ssize_t i = 0; i < size; ++i) {
        PyTuple_SET_ITEM(tuple.ptr(), i, items[static_cast<std::size_t>(i)].release().ptr());
    }
    StopTrackingIfAcyclic(tuple.ptr());
    return tuple;
}

py::object JsonValueReader::ReadObject(std::string_view& text) {
    text.remove_prefix(1);
    py::dict dict;
    if (Consume(text, '}')) {
        return dict;
    }
    do {
        SkipSpace(text);
        if (text.empty() || text.front() != '"') {
            NotJson("an object key that is not a string");
        }
        const py::object key = ReadKey(text);
        if (!Consume(text, ':')) {
            NotJson("an object key without its value");
        }
        const py::object value = Read(text);
        if (PyDict_SetItem(dict.ptr(), key.ptr(), value.ptr()) != 0) {
            throw py::error_already_set();
        }
    } while (Consume(text, ','));
    if (!Consume(text, '}')) {
        NotJson("an object without its end");
    }
    return dict;
}

py::object JsonValueReader::ReadString(std::string_view& text) {
    text.remove_prefix(1);
    const std::size_t stop = text.find_first_of("\"\\");
    if (stop != std::string_view::npos && text[stop] == '"') {  // no escapes: the common case
        py::object value = Decoded(text.substr(0, stop));
        text.remove_prefix(stop + 1);
        return value;
    }
    return Decoded(StringText(text));
}

py::object JsonValueReader::ReadKey(std::string_view& text) {
    py::object fresh = ReadString(text);
    const py::object seen =
        py::reinterpret_borrow<py::object>(PyDict_GetItemWithError(m_keys.ptr(), fresh.ptr()));
    if (seen) {
        return seen;
    }
    if (PyErr_Occurred() != nullptr) {
        throw py::error_already_set();
    }
    m_keys[fresh] = fresh;
    return fresh;
}

py::object JsonValueReader::ReadNumber(std::string_view& text) {
    std::size_t length = 0;
    bool integral = true;
    while (length < text.size()) {
        const char c = text[length];
        if (c == '.' || c == 'e' || c == 'E') {
            integral = false;
        } else if (!(c == '-' || c == '+' || (c >= '0' && c <= '9'))) {
            break;
        }
        ++length;
    }
    if (length == 0) {
        NotJson("an unexpected character");
    }
    const char* const first = text.data();
    const char* const last = first + length;
    if (integral) {
        long long value = 0;
        const auto [end, error] = std::from_chars(first, last, value);
        if (error == std::errc() && end == last) {
            text.remove_prefix(length);
            return py::int_(value);
        }
        if (error == std::errc::result_out_of_range) {  // beyond 64 bits: Python's own reading
            const std::string digits(first, length);
            PyObject* big = PyLong_FromString(digits.c_str(), nullptr, 10);
            if (big == nullptr) {
                throw py::error_already_set();
            }
            text.remove_prefix(length);
            return py::reinterpret_steal<py::object>(big);
        }
        NotJson("a bad number");
    }
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) {
        NotJson("a bad number");
    }
    text.remove_prefix(length);
    return py::float_(value);
}

}  // namespace molstruct::python
