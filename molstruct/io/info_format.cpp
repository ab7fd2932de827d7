/*
 * Writes what was found out about one record in three forms: a line of JSON, a row of a
 * tab-separated table, and a readable summary. Each form is appended to the caller's string, the
 * JSON through a JsonWriter set on that string. The has... flags of the RecordInfo choose the
 * optional sections, while its valid flag decides whether computed values appear or are left null,
 * empty or out. Atom indices in rings, groups and aromatic atoms count from 0; JSON keeps them so,
 * and the summary adds 1. A table needs AppendTableHeader and AppendTableRow called with matching
 * columns and the same fields.
 */
#include "molstruct/io/info_format.h"

#include <charconv>
#include <cstdio>
#include <string>

#include "molstruct/io/json_writer.h"
#include "molstruct/io/text_encoding.h"

namespace molstruct::io {
namespace {

void AppendJsonIntegers(io::JsonWriter& json, const std::vector<int>& values) {
    json.BeginArray();
    for (const int value : values) {
        json.Integer(value);
    }
    json.EndArray();
}

// Any list of index lists can go through here; AppendJsonLine uses it for the substructure matches
// too.
void AppendJsonRings(io::JsonWriter& json, const std::vector<std::vector<int>>& rings) {
    json.BeginArray();
    for (const std::vector<int>& ring : rings) {
        AppendJsonIntegers(json, ring);
    }
    json.EndArray();
}

// Each bond as [atom 1, atom 2, symbol 1, symbol 2, type].
void AppendJsonBondTable(io::JsonWriter& json, const io::RecordInfo& info) {
    // Atom numbers are written as the table holds them, with nothing added, and the summary prints
    // the same numbers. They are therefore not shifted as ring atoms are.
    const io::BondTable& table = info.bondTable;
    json.BeginArray();
    for (std::size_t i = 0; i < table.size(); ++i) {
        json.BeginArray()
            .Integer(table.Atom1(i))
            .Integer(table.Atom2(i))
            .String(table.Symbol1(i).View())
            .String(table.Symbol2(i).View())
            .Integer(table.Type(i))
            .EndArray();
    }
    json.EndArray();
}

// One member per item in the order of the record; items that share a name are not merged here.
void AppendJsonData(io::JsonWriter& json, const io::RecordInfo& info) {
    json.BeginObject();
    for (const io::DataItem& item : info.data) {
        json.Key(item.name.View()).String(item.value.View());
    }
    json.EndObject();
}

void AppendJsonTexts(io::JsonWriter& json, const std::vector<CString>& texts) {
    json.BeginArray();
    for (const CString& text : texts) {
        json.String(text.View());
    }
    json.EndArray();
}

// A mass, or null for a record whose values were not computed.
void AppendJsonMass(io::JsonWriter& json, const io::RecordInfo& info, double mass) {
    // The caller has already written the key, so one value must follow in either case. Null keeps
    // a mass that was not computed apart from a real 0.
    if (info.valid) {
        json.Number(mass);
    } else {
        json.Null();
    }
}

void AppendJsonFormula(io::JsonWriter& json, const io::RecordInfo& info, const CString& formula) {
    if (info.valid) {
        json.String(formula.View());
    } else {
        json.Null();
    }
}

// The perceived chemistry after the bond table (and the data items).
void AppendJsonExtended(io::JsonWriter& json, const io::RecordInfo& info) {
    // The aromatic atoms and groups are written for an invalid record as well; only the exact mass
    // turns to null.
    json.Key("aromatic_atoms");
    AppendJsonIntegers(json, info.aromaticAtoms);
    json.Key("functional_groups");
    AppendJsonFunctionalGroups(json, info.functionalGroups);
    // Both perception keys come from one string: empty means that nothing stopped, so true goes
    // with an empty stage and false with the name of the stage.
    json.Key("perception_complete").Bool(info.perceptionStopped.empty());
    // Each char is widened by itself, which is right for ASCII text only; the stage names must
    // stay ASCII.
    const std::wstring stage(info.perceptionStopped.begin(), info.perceptionStopped.end());
    json.Key("perception_stopped").String(stage);
    json.Key("exact_mass");
    AppendJsonMass(json, info, info.exactMass);
}

// The molecule's own ring walk, formula and weight, last.
void AppendJsonHostValues(io::JsonWriter& json, const io::RecordInfo& info) {
    // Without a ring search the two ring keys are absent, whereas the formula and weight keys are
    // there in any case and hold null for an invalid record.
    if (info.hasRings) {
        json.Key("host_rings");
        AppendJsonRings(json, info.hostRings);
        json.Key("host_rings_complete").Bool(info.hostRingsComplete);
    }
    json.Key("host_formula");
    AppendJsonFormula(json, info, info.hostFormula);
    json.Key("host_weight");
    AppendJsonMass(json, info, info.hostWeight);
}

// Meant for numbers and short fixed text: a piece holds at most 127 characters. Text from the
// record is appended separately, as it can be of any length. The values pass through C varargs, so
// their types must match the format exactly.
void AppendFormatted(std::string& out, const char* format, auto... values) {
    char buffer[128];
    const int n = std::snprintf(buffer, sizeof buffer, format, values...);
    // snprintf returns the length the full text would have had, not what it stored. For 200
    // characters n is 200 but the buffer holds 127 and a terminator, so 127 are appended. A
    // negative n is an error and adds nothing.
    if (n > 0) {
        out.append(buffer, static_cast<std::size_t>(n) < sizeof buffer ? static_cast<std::size_t>(n)
                                                                       : sizeof buffer - 1);
    }
}

// A weight with four decimals, as printf's "%.4f" writes it.
void AppendWeight(std::string& out, double weight) {
    // The largest double takes 309 digits before the point; with a sign, the point and four
    // decimals that makes 315 characters, so to_chars cannot run out of room and its error code
    // need not be looked at.
    char buffer[512];  // room for the longest double in fixed notation
    // Unlike printf, to_chars pays no heed to the locale, so the decimal mark stays a point.
    // 18.01528 becomes 18.0153.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, weight, std::chars_format::fixed, 4);
    out.append(buffer, result.ptr);
}

int TotalHydrogens(const io::RecordInfo& info) {
    int total = 0;
    for (const int h : info.hydrogens) {
        total += h;
    }
    return total;
}

// Each ring on a line of its own, as 1-based atom numbers.
void AppendSummaryRingList(std::string& out, const std::vector<std::vector<int>>& rings) {
    // A first ring held as 0, 1, 2 gives "  ring 1: 1 2 3".
    for (std::size_t r = 0; r < rings.size(); ++r) {
        AppendFormatted(out, "  ring %zu:", r + 1);
        for (const int atom : rings[r]) {
            AppendFormatted(out, " %d", atom + 1);
        }
        out.push_back('\n');
    }
}

void AppendSummaryRings(std::string& out, const io::RecordInfo& info) {
    AppendFormatted(out, "rings       %zu\n", info.rings.size());
    AppendSummaryRingList(out, info.rings);
    // The rings found before the stop are still listed, so the count above is not final; this line
    // tells the reader so. The budget named is that of the perception, while the host rings have
    // their own, ringBudget.
    if (!info.ringsComplete) {
        AppendFormatted(out,
                        "  the smallest rings stopped at the work budget of %lld units; the rings "
                        "above are incomplete\n",
                        static_cast<long long>(info.perceptionBudget));
    }
}

// AppendSummary calls this for valid records only, which is why the formula and weight are written
// without a check.
void AppendSummaryHostValues(std::string& out, const io::RecordInfo& info) {
    out.append("host formula ");
    io::AppendVisibleUtf8(out, info.hostFormula.View());
    out.append("\nhost weight ");
    AppendWeight(out, info.hostWeight);
    out.push_back('\n');
    if (!info.hasRings) {
        return;
    }
    AppendFormatted(out, "host rings  %zu\n", info.hostRings.size());
    AppendSummaryRingList(out, info.hostRings);
    if (!info.hostRingsComplete) {
        AppendFormatted(out,
                        "  the ring search stopped at its work budget of %lld units; the rings "
                        "above are incomplete\n",
                        static_cast<long long>(info.ringBudget));
    }
}

// "valid", then each error and warning on a line of its own.
void AppendSummaryValidity(std::string& out, const io::RecordInfo& info) {
    if (info.valid) {
        out.append("valid       yes\n");
    } else {
        // An invalid record without a single atom is reported as no molfile at all; one with atoms
        // was read but has errors.
        out.append(info.atoms == 0 ? "valid       no (not a molfile)\n" : "valid       no\n");
    }
    for (const CString& problem : info.problems) {
        out.append("problem     ");
        io::AppendVisibleUtf8(out, problem.View());
        out.push_back('\n');
    }
    // Warnings do not depend on validity: a record marked "yes" can still list some.
    for (const CString& warning : info.warnings) {
        out.append("warning     ");
        io::AppendVisibleUtf8(out, warning.View());
        out.push_back('\n');
    }
}

void AppendSummaryHydrogens(std::string& out, const io::RecordInfo& info) {
    AppendFormatted(out, "hydrogens   %d implicit\n", TotalHydrogens(info));
    // Atoms without implicit hydrogens are skipped: counts of 3, 0, 1 give a total of 4 and lines
    // for atoms 1 and 3. Every atom with a count other than 0 must have an entry in symbols, as it
    // is read without a bounds check.
    for (std::size_t i = 0; i < info.hydrogens.size(); ++i) {
        if (info.hydrogens[i] != 0) {
            AppendFormatted(out, "  atom %zu ", i + 1);
            io::AppendVisibleUtf8(out, info.symbols[i].View());
            AppendFormatted(out, ": %d\n", info.hydrogens[i]);
        }
    }
}

void AppendSummaryBondTable(std::string& out, const io::RecordInfo& info) {
    out.append("bond table\n");
    if (info.bondTable.empty()) {
        out.append("  (no bonds)\n");
        return;
    }
    out.append("  atom 1\tatom 2\tsymbol 1\tsymbol 2\ttype\n");
    const io::BondTable& table = info.bondTable;
    for (std::size_t i = 0; i < table.size(); ++i) {
        // %ld requires the table's numbers to be of type long; a change of their type must be
        // carried into both formats here.
        AppendFormatted(out, "  %ld\t%ld\t", table.Atom1(i), table.Atom2(i));
        io::AppendVisibleUtf8(out, table.Symbol1(i).View());
        out.push_back('\t');
        io::AppendVisibleUtf8(out, table.Symbol2(i).View());
        AppendFormatted(out, "\t%ld\n", table.Type(i));
    }
}

// " 7 O, 8 C": 1-based atom numbers with their symbols, when they were read.
void AppendNumberedAtoms(std::string& out, const std::vector<int>& atoms,
                         const std::vector<CString>& symbols) {
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        // The first atom brings its own leading space, so callers end their label without one, and
        // an empty list adds nothing.
        out.append(i == 0 ? " " : ", ");
        AppendFormatted(out, "%d", atoms[i] + 1);
        // With fewer symbols than atoms the number stands alone, as in " 7, 8". A negative index
        // becomes a huge unsigned value and so also fails the test below.
        const auto atom = static_cast<std::size_t>(atoms[i]);
        if (atom < symbols.size()) {
            out.push_back(' ');
            io::AppendVisibleUtf8(out, symbols[atom].View());
        }
    }
}

void AppendSummaryExtended(std::string& out, const io::RecordInfo& info) {
    // The colon is left out when no atoms follow it: "0 atoms" against "6 atoms: 1 C, ...".
    AppendFormatted(out, "aromatic    %zu atoms%s", info.aromaticAtoms.size(),
                    info.aromaticAtoms.empty() ? "" : ":");
    AppendNumberedAtoms(out, info.aromaticAtoms, info.symbols);
    AppendFormatted(out, "\ngroups      %zu\n", info.functionalGroups.size());
    for (const FunctionalGroup& group : info.functionalGroups) {
        AppendReadableGroup(out, group, info.symbols);
    }
    out.append("exact mass  ");
    AppendWeight(out, info.exactMass);
    out.push_back('\n');
}

// A tab and the count of rings, "+" after it when the search stopped at its work budget (at
// least this many); nothing after the tab for a record with errors.
void AppendRingCount(std::string& out, const io::RecordInfo& info,
                     const std::vector<std::vector<int>>& rings, bool complete) {
    // The tab is written even for an invalid record, or the cells after it would move one column
    // to the left. A search stopped after 3 rings gives "3+".
    out.push_back('\t');
    if (info.valid) {
        AppendFormatted(out, complete ? "%zu" : "%zu+", rings.size());
    }
}

// The problems of a table row in one cell, "; " between them.
void AppendProblemsCell(std::string& out, const io::RecordInfo& info) {
    for (std::size_t i = 0; i < info.problems.size(); ++i) {
        out.append(i == 0 ? "" : "; ");
        io::AppendVisibleUtf8(out, info.problems[i].View());
    }
}

// An identifier of a valid record; null for an invalid one or when none was made.
void AppendJsonIdentifier(io::JsonWriter& json, bool valid, const std::string& identifier) {
    // The test on valid comes first, so text left in the identifier of an invalid record does not
    // get out.
    if (valid && !identifier.empty()) {
        // The identifiers are byte strings while the writer takes wide text, hence the decoding.
        // The temporary that View refers to lives until the end of this statement, long enough for
        // the call.
        json.String(DecodeInputText(identifier).View());
    } else {
        json.Null();
    }
}

}  // namespace

// Builds one line such as "  name: atoms 7 O, 8 C; type T; environment none". A group without a
// name is headed by its type, which is then repeated after "type".
void AppendReadableGroup(std::string& out, const FunctionalGroup& group,
                         const std::vector<CString>& symbols) {
    out.append("  ");
    io::AppendVisibleUtf8(out, (group.name.IsEmpty() ? group.type : group.name).View());
    out.append(": atoms");
    AppendNumberedAtoms(out, group.atoms, symbols);
    out.append("; type ");
    io::AppendVisibleUtf8(out, group.type.View());
    out.append("; environment");
    if (group.environment.empty()) {
        out.append(" none");
    }
    AppendNumberedAtoms(out, group.environment, symbols);
    out.push_back('\n');
}

// Here an empty name stays an empty string; the fallback to the type is made only in the readable
// form.
void AppendJsonFunctionalGroups(io::JsonWriter& json, const std::vector<FunctionalGroup>& groups) {
    json.BeginArray();
    for (const FunctionalGroup& group : groups) {
        json.BeginObject();
        json.Key("atoms");
        AppendJsonIntegers(json, group.atoms);
        json.Key("environment");
        AppendJsonIntegers(json, group.environment);
        json.Key("type").String(group.type.View());
        json.Key("name").String(group.name.View());
        json.EndObject();
    }
    json.EndArray();
}

// Opens the record's object and leaves it open, so that the caller can add further keys; the
// caller must end it. A null file leaves the key out rather than writing null.
void AppendJsonRecordStart(io::JsonWriter& json, const io::RecordInfo& info, const CString* file) {
    json.BeginObject();
    if (file != nullptr) {
        json.Key("file").String(file->View());
    }
    json.Key("record").Integer(info.number);
    json.Key("name").String(info.name.View());
    json.Key("valid").Bool(info.valid);
}

// A section whose flag is off has no keys at all, while a computed value of an invalid record is
// null, so a reader can tell "not asked for" from "not computed". Matches are written in this form
// only, not in the table or the summary.
void AppendJsonLine(std::string& out, const io::RecordInfo& info, const CString* file) {
    io::JsonWriter json(out);
    AppendJsonRecordStart(json, info, file);
    json.Key("problems");
    // Problems and warnings are written as arrays even when empty, so a reader need not test for
    // the keys.
    AppendJsonTexts(json, info.problems);
    json.Key("warnings");
    AppendJsonTexts(json, info.warnings);
    json.Key("atoms").Integer(info.atoms);
    json.Key("bonds").Integer(info.bonds);
    json.Key("formula");
    AppendJsonFormula(json, info, info.formula);
    json.Key("weight");
    AppendJsonMass(json, info, info.weight);
    json.Key("hydrogens");
    AppendJsonIntegers(json, info.hydrogens);
    if (info.hasRings) {
        json.Key("rings");
        AppendJsonRings(json, info.rings);
        json.Key("rings_complete").Bool(info.ringsComplete);
    }
    // This key has no flag: a record without bonds gives an empty array.
    json.Key("bond_table");
    AppendJsonBondTable(json, info);
    if (info.hasData) {
        json.Key("data");
        AppendJsonData(json, info);
    }
    if (info.hasExtended) {
        AppendJsonExtended(json, info);
    }
    if (info.hasHostValues) {
        AppendJsonHostValues(json, info);
    }
    if (info.hasMatches) {
        json.Key("matches");
        AppendJsonRings(json, info.matches);
    }
    if (info.hasIdentifiers) {
        json.Key("smiles");
        AppendJsonIdentifier(json, info.valid, info.smiles);
        json.Key("inchi");
        AppendJsonIdentifier(json, info.valid, info.inchi);
        json.Key("inchikey");
        AppendJsonIdentifier(json, info.valid, info.inchiKey);
    }
    // EndLine comes after the object is closed, so that each record takes one line and records can
    // follow one another in the same string.
    json.EndObject().EndLine();
}

// The order here must be kept in step with AppendTableRow, which writes its cells without names.
// The row goes by the record's hasRings and hasHostValues where the header goes by columns, so the
// caller has to keep these the same.
void AppendTableHeader(std::string& out, const TableColumns& columns,
                       const std::vector<CString>& fields) {
    if (columns.file) {
        out.append("file\t");
    }
    out.append("record\tname\tvalid\tformula\tweight\tatoms\tbonds");
    if (columns.rings) {
        out.append("\trings");
    }
    if (columns.hostValues) {
        // The host rings need both switches, as in the row, where hasRings is tested inside
        // hasHostValues.
        out.append(columns.rings ? "\thost_formula\thost_weight\thost_rings"
                                 : "\thost_formula\thost_weight");
    }
    out.append("\tproblems");
    for (const CString& field : fields) {
        out.push_back('\t');
        io::AppendVisibleUtf8(out, field.View());
    }
    out.push_back('\n');
}

void AppendTableRow(std::string& out, const io::RecordInfo& info, std::string_view file,
                    const TableColumns& columns, const std::vector<CString>& fields) {
    if (columns.file) {
        // The file name comes as narrow text, unlike the wide strings of the record, and so goes
        // through a different function.
        io::AppendVisibleText(out, file);
        out.push_back('\t');
    }
    AppendFormatted(out, "%d\t", info.number);
    io::AppendVisibleUtf8(out, info.name.View());
    out.append(info.valid ? "\tyes\t" : "\tno\t");
    // A record with errors has no formula and weight.
    if (info.valid) {
        io::AppendVisibleUtf8(out, info.formula.View());
        out.push_back('\t');
        AppendWeight(out, info.weight);
    } else {
        // This tab parts the empty formula from the empty weight. Record 2 with errors and no
        // atoms reads 2, name, no, empty, empty, 0, 0: seven cells, like the fixed columns of the
        // header.
        out.push_back('\t');
    }
    AppendFormatted(out, "\t%d\t%d", info.atoms, info.bonds);
    if (info.hasRings) {
        AppendRingCount(out, info, info.rings, info.ringsComplete);
    }
    if (info.hasHostValues) {
        out.push_back('\t');
        if (info.valid) {
            io::AppendVisibleUtf8(out, info.hostFormula.View());
            out.push_back('\t');
            AppendWeight(out, info.hostWeight);
        } else {
            // The same holds here: one tab keeps both host cells in place when they are empty.
            out.push_back('\t');
        }
        if (info.hasRings) {
            AppendRingCount(out, info, info.hostRings, info.hostRingsComplete);
        }
    }
    out.push_back('\t');
    AppendProblemsCell(out, info);
    for (const CString& field : fields) {
        out.push_back('\t');
        // A null result leaves the cell empty, but its tab is already written, so the fields after
        // it stay under their names.
        if (const CString* value = io::FindDataItem(info.data, field)) {
            io::AppendVisibleUtf8(out, value->View());
        }
    }
    out.push_back('\n');
}

// Labels are padded to 12 characters to line the values up; only "host formula" needs 13. For an
// invalid record the formula, weight, rings, host values, identifiers and extended part are left
// out, while hydrogens, bonds and fields remain.
void AppendSummary(std::string& out, const io::RecordInfo& info, const CString* file,
                   const std::vector<CString>& fields) {
    if (file != nullptr) {
        out.append("file        ");
        io::AppendVisibleUtf8(out, file->View());
        out.push_back('\n');
    }
    AppendFormatted(out, "record      %d\n", info.number);
    out.append("name        ");
    io::AppendVisibleUtf8(out, info.name.View());
    out.push_back('\n');
    AppendSummaryValidity(out, info);
    AppendFormatted(out, "atoms       %d\nbonds       %d\n", info.atoms, info.bonds);
    if (info.valid) {
        out.append("formula     ");
        io::AppendVisibleUtf8(out, info.formula.View());
        out.append("\nweight      ");
        AppendWeight(out, info.weight);
        out.push_back('\n');
        if (info.hasRings) {
            AppendSummaryRings(out, info);
        }
        if (info.hasHostValues) {
            AppendSummaryHostValues(out, info);
        }
    }
    AppendSummaryHydrogens(out, info);
    AppendSummaryBondTable(out, info);
    // Only the fields asked for are shown, whatever hasData says; one without a value keeps its
    // line, with nothing after the colon.
    for (const CString& field : fields) {
        out.append("field       ");
        io::AppendVisibleUtf8(out, field.View());
        out.append(": ");
        if (const CString* value = io::FindDataItem(info.data, field)) {
            io::AppendVisibleUtf8(out, value->View());
        }
        out.push_back('\n');
    }
    if (info.hasIdentifiers && info.valid) {
        // The identifiers go out byte for byte, with no decoding as in the JSON; one that was not
        // made leaves its label with nothing after it.
        out.append("smiles      ").append(info.smiles).push_back('\n');
        out.append("inchi       ").append(info.inchi).push_back('\n');
        out.append("inchikey    ").append(info.inchiKey).push_back('\n');
    }
    if (info.hasExtended && info.valid) {
        AppendSummaryExtended(out, info);
    }
    // The blank line parts this record from the next when several are appended.
    out.push_back('\n');
}

}  // namespace molstruct::io
