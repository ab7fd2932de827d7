#include "packed_values.h"

#include <pybind11/numpy.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "collector.h"

namespace py = pybind11;

namespace molstruct::python {
namespace {

// Each value is a tag byte and what the tag says follows. Counts, lengths and string numbers
// are unsigned LEB128; integers zigzag-coded LEB128; floats their 8 bytes as the machine holds
// them. A string's first occurrence carries its UTF-8 text and numbers it; later ones give the
// number. Short tuples of strings and numbers (bond-table rows, small rings), which recur from
// record to record, are numbered the same way: the reader makes each one once.
enum Tag : std::uint8_t {
    kNone,
    kFalse,
    kTrue,
    kInteger,
    kFloat,
    kNewString,
    kSeenString,
    kTuple,
    kNewSharedTuple,
    kSeenTuple,
    kDict,
};

inline constexpr Py_ssize_t kMaxSharedTupleSize = 8;

// Where a shared tuple's items are in the packed bytes, compared and hashed by those bytes.
struct PackedSpan {
    std::size_t offset;
    std::size_t size;
};

class PackedSpanKey {
  public:
    explicit PackedSpanKey(const std::string& bytes) : m_bytes(&bytes) {}
    std::size_t operator()(PackedSpan span) const {
        return std::hash<std::string_view>()(View(span));
    }
    bool operator()(PackedSpan a, PackedSpan b) const { return View(a) == View(b); }

  private:
    std::string_view View(PackedSpan span) const {
        return std::string_view(*m_bytes).substr(span.offset, span.size);
    }
    const std::string* m_bytes;
};

class ValuePacker {
  public:
    ValuePacker() = default;
    ValuePacker(const ValuePacker&) = delete;  // its tuple index refers to its own bytes
    ValuePacker& operator=(const ValuePacker&) = delete;

    bool Pack(PyObject* value, int depth) {
        if (depth > kMaxPackedDepth) {
            return false;
        }
        if (value == nullptr || value == Py_None) {  // numpy reads an empty slot as None
            PutTag(kNone);
            return true;
        }
        if (PyTuple_CheckExact(value)) {
            return PackTuple(value, depth);
        }
        if (PyLong_CheckExact(value)) {
            return PackInteger(value);
        }
        if (PyUnicode_CheckExact(value)) {
            return PackString(value);
        }
        if (value == Py_True || value == Py_False) {
            PutTag(value == Py_True ? kTrue : kFalse);
            return true;
        }
        if (PyFloat_CheckExact(value)) {
            PutTag(kFloat);
            const double number = PyFloat_AS_DOUBLE(value);
            char bytes[sizeof number];
            std::memcpy(bytes, &number, sizeof number);
            m_out.append(bytes, sizeof bytes);
            return true;
        }
        if (PyDict_CheckExact(value)) {
            return PackDict(value, depth);
        }
        return false;
    }

    std::string& Bytes() { return m_out; }

  private:
    void PutTag(Tag tag) { m_out += static_cast<char>(tag); }

    void PutUnsigned(std::uint64_t value) {
        while (value >= 0x80) {
            m_out += static_cast<char>((value & 0x7F) | 0x80);
            value >>= 7;
        }
        m_out += static_cast<char>(value);
    }

    bool PackInteger(PyObject* value) {
        int overflow = 0;
        const long long number = PyLong_AsLongLongAndOverflow(value, &overflow);
        if (overflow != 0) {
            return false;
        }
        PutTag(kInteger);
        const auto bits = static_cast<std::uint64_t>(number);
        PutUnsigned((bits << 1) ^ (number < 0 ? ~std::uint64_t{0} : 0));
        return true;
    }

    bool PackString(PyObject* value) {
        Py_ssize_t size = 0;
        const char* utf8 = PyUnicode_AsUTF8AndSize(value, &size);
        if (utf8 == nullptr) {  // lone surrogates: not UTF-8
            PyErr_Clear();
            return false;
        }
        // The view lives as long as the string, which the array holds while it is packed.
        const std::string_view text(utf8, static_cast<std::size_t>(size));
        const auto [seen, added] = m_strings.try_emplace(text, m_strings.size());
        if (!added) {
            PutTag(kSeenString);
            PutUnsigned(seen->second);
            return true;
        }
        PutTag(kNewString);
        PutUnsigned(text.size());
        m_out.append(text);
        return true;
    }

    bool PackTuple(PyObject* value, int depth) {
        const Py_ssize_t size = PyTuple_GET_SIZE(value);
        const std::size_t tag = m_out.size();
        PutTag(kTuple);
        PutUnsigned(static_cast<std::uint64_t>(size));
        bool flat = true;
        for (Py_ssize_t i = 0; i < size; ++i) {
            PyObject* const item = PyTuple_GET_ITEM(value, i);
            flat = flat && !PyTuple_CheckExact(item) && !PyDict_CheckExact(item);
            if (!Pack(item, depth + 1)) {
                return false;
            }
        }
        if (flat && size <= kMaxSharedTupleSize) {
            Share(tag);
        }
        return true;
    }

    // Numbers the tuple packed from tag on when its bytes are new, or puts its number in their
    // place. Bytes that name a string for the first time are never seen again: a tuple that
    // numbers a string is never replaced.
    void Share(std::size_t tag) {
        const PackedSpan items{tag + 1, m_out.size() - tag - 1};
        const auto [seen, added] = m_tuples.try_emplace(items, m_tuples.size());
        if (added) {
            m_out[tag] = static_cast<char>(kNewSharedTuple);
            return;
        }
        const std::size_t number = seen->second;
        m_out.resize(tag);
        PutTag(kSeenTuple);
        PutUnsigned(number);
    }

    bool PackDict(PyObject* value, int depth) {
        PutTag(kDict);
        PutUnsigned(static_cast<std::uint64_t>(PyDict_GET_SIZE(value)));
        Py_ssize_t position = 0;
        PyObject* key = nullptr;
        PyObject* item = nullptr;
        while (PyDict_Next(value, &position, &key, &item) != 0) {
            if (!Pack(key, depth + 1) || !Pack(item, depth + 1)) {
                return false;
            }
        }
        return true;
    }

    std::string m_out;
    std::unordered_map<std::string_view, std::size_t> m_strings;
    std::unordered_map<PackedSpan, std::size_t, PackedSpanKey, PackedSpanKey> m_tuples{
        0, PackedSpanKey(m_out), PackedSpanKey(m_out)};
};

[[noreturn]] void NotPacked(const char* what) {
    throw py::value_error(std::string("not packed values: ") + what);
}

// Reads values back. Each read tells, through acyclic, whether the value is a string, number or
// the like, or a tuple of such values, which can be in no cycle: such tuples are made untracked
// by the collector at once.
class ValueUnpacker {
  public:
    explicit ValueUnpacker(std::string_view data) : m_data(data) {}

    py::object Next(int depth, bool& acyclic) {
        if (depth > kMaxPackedDepth) {
            NotPacked("nested too deep");
        }
        switch (Byte()) {
            case kNone:
                return py::none();
            case kFalse:
                return py::bool_(false);
            case kTrue:
                return py::bool_(true);
            case kInteger:
                return Integer();
            case kFloat:
                return Float();
            case kNewString:
                return NewString();
            case kSeenString:
                return SeenString();
            case kTuple:
                return Tuple(depth, acyclic);
            case kNewSharedTuple:
                return NewSharedTuple(depth, acyclic);
            case kSeenTuple:
                return SeenTuple(acyclic);
            case kDict:
                acyclic = false;
                return Dict(depth);
            default:
                NotPacked("an unknown tag");
        }
    }

    bool AtEnd() const { return m_data.empty(); }

  private:
    struct SharedTuple {
        py::object tuple;
        bool acyclic;
    };

    std::uint8_t Byte() {
        if (m_data.empty()) {
            NotPacked("they end early");
        }
        const auto byte = static_cast<std::uint8_t>(m_data.front());
        m_data.remove_prefix(1);
        return byte;
    }

    std::uint64_t Unsigned() {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t byte = Byte();
            value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) {
                return value;
            }
        }
        NotPacked("a number longer than 64 bits");
    }

    std::uint64_t Number(std::size_t known) {
        const std::uint64_t number = Unsigned();
        if (number >= known) {
            NotPacked("a string or tuple number not yet given");
        }
        return number;
    }

    // A count of what follows, each part at least a byte long: never more than the bytes left.
    Py_ssize_t Count() {
        const std::uint64_t count = Unsigned();
        if (count > m_data.size()) {
            NotPacked("a count beyond their end");
        }
        return static_cast<Py_ssize_t>(count);
    }

    static long long Unzigzagged(std::uint64_t coded) {
        return static_cast<long long>((coded >> 1) ^ (~(coded & 1) + 1));
    }

    py::object Integer() {
        return py::reinterpret_steal<py::object>(PyLong_FromLongLong(Unzigzagged(Unsigned())));
    }

    // The integer of one byte that comes next (most do), or null when something else does.
    PyObject* SmallInteger() {
        if (m_data.size() < 2 || static_cast<std::uint8_t>(m_data[0]) != kInteger ||
            (static_cast<std::uint8_t>(m_data[1]) & 0x80) != 0) {
            return nullptr;
        }
        const long long number = Unzigzagged(static_cast<std::uint8_t>(m_data[1]));
        m_data.remove_prefix(2);
        return PyLong_FromLongLong(number);
    }

    py::object Float() {
        double number = 0;
        if (m_data.size() < sizeof number) {
            NotPacked("they end inside a float");
        }
        std::memcpy(&number, m_data.data(), sizeof number);
        m_data.remove_prefix(sizeof number);
        return py::float_(number);
    }

    py::object NewString() {
        const auto size = static_cast<std::size_t>(Count());
        PyObject* text =
            PyUnicode_DecodeUTF8(m_data.data(), static_cast<Py_ssize_t>(size), "strict");
        if (text == nullptr) {
            throw py::error_already_set();
        }
        m_data.remove_prefix(size);
        m_strings.push_back(py::reinterpret_steal<py::object>(text));
        return m_strings.back();
    }

    py::object SeenString() { return m_strings[Number(m_strings.size())]; }

    py::object SeenTuple(bool& acyclic) {
        const SharedTuple& shared = m_tuples[Number(m_tuples.size())];
        acyclic = acyclic && shared.acyclic;
        return shared.tuple;
    }

    py::object NewSharedTuple(int depth, bool& acyclic) {
        bool tupleAcyclic = true;
        m_tuples.push_back({Tuple(depth, tupleAcyclic), tupleAcyclic});
        acyclic = acyclic && tupleAcyclic;
        return m_tuples.back().tuple;
    }

    py::object Tuple(int depth, bool& acyclic) {
        const Py_ssize_t size = Count();
        py::tuple tuple(size);  // a slot left empty by an error is skipped when it is freed
        bool itemsAcyclic = true;
        for (Py_ssize_t i = 0; i < size; ++i) {
            PyObject* item = SmallInteger();
            if (item == nullptr) {
                item = Next(depth + 1, itemsAcyclic).release().ptr();
            }
            PyTuple_SET_ITEM(tuple.ptr(), i, item);
        }
        if (itemsAcyclic) {
            PyObject_GC_UnTrack(tuple.ptr());
        }
        acyclic = acyclic && itemsAcyclic;
        return tuple;
    }

    py::object Dict(int depth) {
        const Py_ssize_t size = Count();
        py::dict dict;
        bool unused = true;
        for (Py_ssize_t i = 0; i < size; ++i) {
            const py::object key = Next(depth + 1, unused);
            const py::object value = Next(depth + 1, unused);
            if (PyDict_SetItem(dict.ptr(), key.ptr(), value.ptr()) != 0) {  // an unhashable key
                throw py::error_already_set();
            }
        }
        return dict;
    }

    std::string_view m_data;
    std::vector<py::object> m_strings;
    std::vector<SharedTuple> m_tuples;
};
// The bytes of an object that exposes them as one contiguous buffer.
class ContiguousBytes {
  public:
    explicit ContiguousBytes(const py::handle& source) {
        if (PyObject_GetBuffer(source.ptr(), &m_view, PyBUF_SIMPLE) != 0) {
            throw py::error_already_set();
        }
    }
    ~ContiguousBytes() { PyBuffer_Release(&m_view); }
    ContiguousBytes(const ContiguousBytes&) = delete;
    ContiguousBytes& operator=(const ContiguousBytes&) = delete;

    std::string_view View() const {
        return {static_cast<const char*>(m_view.buf), static_cast<std::size_t>(m_view.len)};
    }

  private:
    Py_buffer m_view{};
};

py::array ObjectArray(const py::handle& values) {
    const py::array array = py::array::ensure(values);
    if (!array || array.ndim() != 1 || array.dtype().kind() != 'O') {
        throw py::type_error("packing needs a one-dimensional array of objects");
    }
    return array;
}

}  // namespace

py::object PackValues(const py::handle& values) {
    const py::array array = ObjectArray(values);
    const auto* base = static_cast<const char*>(array.data());
    const py::ssize_t stride = array.strides(0);
    ValuePacker packer;
    for (py::ssize_t i = 0; i < array.shape(0); ++i) {
        PyObject* value = nullptr;
        std::memcpy(&value, base + i * stride, sizeof value);
        if (!packer.Pack(value, 0)) {
            return py::none();
        }
    }
    const std::string& bytes = packer.Bytes();
    return py::bytes(bytes.data(), bytes.size());
}

py::object UnpackValues(const py::buffer& data, Py_ssize_t count) {
    const ContiguousBytes bytes(data);
    if (count < 0 || static_cast<std::size_t>(count) > bytes.View().size()) {
        throw py::value_error("not packed values: more values than bytes");
    }
    const py::array values = py::module_::import("numpy").attr("empty")(count, "O");
    auto* slots = static_cast<PyObject**>(values.request(true).ptr);
    const CollectorPause paused;
    ValueUnpacker unpacker(bytes.View());
    for (Py_ssize_t i = 0; i < count; ++i) {
        PyObject* const empty = slots[i];
        bool acyclic = true;
        slots[i] = unpacker.Next(0, acyclic).release().ptr();
        Py_XDECREF(empty);
    }
    if (!unpacker.AtEnd()) {
        throw py::value_error("not packed values: bytes beyond the last value");
    }
    return values;
}

void RegisterPackedValues(py::module_& module) {
    module.def("_pack_values", &PackValues, py::arg("values"),
               "The values of a one-dimensional object array packed into bytes, or None when "
               "one of them is not None, a bool, int, float, str, tuple or dict of these.");
    module.def("_unpack_values", &UnpackValues, py::arg("data"), py::arg("count"),
               "An object array of the count values that data packs.");
}

}  // namespace molstruct::python
