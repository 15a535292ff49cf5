// Writes the fuzzer's seed corpus: one small valid input per table variant, each in the
// fuzzer's input form [flags][table length, uint16 LE][table][memo].
#include "DbfBuilder.h"

#include "engine/Container.h"
#include "engine/DbfTable.h"
#include "engine/Schema.h"

#include <cstdio>
#include <string>
#include <unistd.h>

using namespace fixture;
using engine::Value;

namespace {

// The length has two bytes, low one first: 1000 is 0x03E8 and is written as E8 03. A table must
// therefore stay below 65536 bytes, or the fuzzer would split table and memo at the wrong place.
std::string seed(std::uint8_t flags, const std::string& table, const std::string& memo)
{
    std::string out(1, char(flags));
    out += char(table.size() & 0xFF);
    out += char(table.size() >> 8);
    return out + table + memo;
}

// Cuts exactly four characters, so the path must end in a dot and three letters: "d/scratch.dbc"
// gives "d/scratch.dct", and any other ending gives ".fpt".
std::string memoPathOf(const std::string& table)
{
    return table.substr(0, table.size() - 4) + (table.ends_with(".dbc") ? ".dct" : ".fpt");
}

// A table written by the engine itself, with every writable type, NULLs and a V field.
std::string writtenTable(const std::string& path)
{
    std::string error;
    // The setField calls below address these fields by index, 0 for JMENO to 10 for POPIS, so a
    // field added or moved here shifts them.
    auto t = engine::DbfTable::create(path,
                                      {{"JMENO", 'C', 12}, {"DAT_NAR", 'D', 8, 0, true}, {"VETA", 'N', 6}, {"CENA", 'F', 8, 2},
                                       {"ANO", 'L'}, {"POCET", 'I'}, {"CASTKA", 'Y'}, {"KDY", 'T'}, {"DOUBLE", 'B', 8, 3},
                                       {"POZN", 'M', 4, 0, true}, {"POPIS", 'V', 8, 0, true}},
                                      &error);
    if (!t) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    const char* texts[] = {"Řehoř", "Žofie Nováková", ""};
    // The NULLs are spread over the rows: POPIS in the first, DAT_NAR in the second, POZN in the
    // third. The third name is empty, which is a value and not a NULL.
    for (int i = 0; i < 3; ++i) {
        std::string rec = t->blankRecord();
        t->setField(rec, 0, Value::of(texts[i]), &error);
        t->setField(rec, 1, i == 1 ? Value::null() : Value::of("24.12.1950"), &error);
        t->setField(rec, 2, Value::of(std::to_string(i * 7)), &error);
        t->setField(rec, 3, Value::of("3.25"), &error);
        t->setField(rec, 4, Value::of(i ? "T" : "F"), &error);
        t->setField(rec, 5, Value::of("-42"), &error);
        t->setField(rec, 6, Value::of("1.5"), &error);
        t->setField(rec, 7, Value::of("01.01.2000 10:00:00"), &error);
        t->setField(rec, 8, Value::of("2.5"), &error);
        t->setField(rec, 9, i == 2 ? Value::null() : Value::of("poznámka č. " + std::to_string(i)), &error);
        t->setField(rec, 10, i == 0 ? Value::null() : Value::of("ab"), &error);
        // The first byte of a DBF record is its deletion mark, so the second row is stored as a
        // deleted record.
        if (i == 1)
            rec[0] = '*';
        t->append({rec}, &error);
    }
    // Closes the table before its file is read back as bytes; the caller reads the memo file after
    // that.
    t.reset();
    return readFile(path);
}

std::string containerTable(const std::string& path)
{
    std::string error;
    auto c = engine::DbfTable::create(path,
                                      {{"OBJECTID", 'I'}, {"PARENTID", 'I'}, {"OBJECTTYPE", 'C', 10}, {"OBJECTNAME", 'C', 128},
                                       {"PROPERTY", 'M'}, {"CODE", 'M'}, {"RIINFO", 'C', 6}, {"USER", 'M'}},
                                      &error);
    // Row i goes with names[i]. "t.dbf" is the name under which the fuzzer writes its table, so
    // that entry names a file the same input supplies; the last path points out of the container's
    // directory.
    const std::pair<const char*, std::string> rows[] = {
        {"Database", ""},
        {"Table", engine::Container::tablePathProperty("t.dbf")},
        {"Table", engine::Container::propertyEntry(2, "x")},
        {"Table", engine::Container::tablePathProperty("..\\c.dbc")},
    };
    const char* names[] = {"Database", "T", "c", "up"};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        std::string rec = c->blankRecord();
        c->setField(rec, 0, Value::of(std::to_string(i + 1)), &error);
        c->setField(rec, 2, Value::of(rows[i].first), &error);
        c->setField(rec, 3, Value::of(names[i]), &error);
        // The property is set as raw memo bytes rather than as a text value, since it is a binary
        // entry built by the Container helpers.
        c->setMemoBytes(rec, 4, rows[i].second, &error);
        c->append({rec}, &error);
    }
    c.reset();
    return readFile(path);
}

// A table with the given fields and rows of texts (nullptr: NULL), as the engine writes it.
std::string tableOf(const std::string& path, const std::vector<engine::FieldSpec>& fields,
                    const std::vector<std::vector<const char*>>& rows)
{
    std::string error;
    auto t = engine::DbfTable::create(path, fields, &error);
    if (!t) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    for (const auto& row : rows) {
        std::string rec = t->blankRecord();
        // A row may be shorter than the field list; the fields left over keep what blankRecord
        // gave them.
        for (std::size_t f = 0; f < row.size(); ++f)
            t->setField(rec, int(f), row[f] ? Value::of(row[f]) : Value::null(), &error);
        t->append({rec}, &error);
    }
    t.reset();
    // The bytes must be taken before the file is unlinked. Removing it frees the path, which main
    // uses again for the next table.
    const std::string bytes = readFile(path);
    ::unlink(path.c_str());
    return bytes;
}

// Moves for the work area (see FuzzTables.cpp): an op byte, a tag byte (0: stored order; the
// result table's four tags come first), then the op's own bytes.
std::string moves(std::initializer_list<std::string> steps)
{
    // Steps are std::string objects built from lists of characters, because most contain zero
    // bytes, at which a plain literal would end. No separator is needed: the op byte tells the
    // reader how many bytes follow.
    std::string out;
    for (const std::string& step : steps)
        out += step;
    return out;
}

std::string seekStep(char tag, const std::string& text)
{
    // Op 5, the tag byte, the length and the text: seekStep('\5', "PROC") gives 05 05 04 and the
    // four letters. The length counts UTF-8 bytes and must stay below 24, since the fuzzer takes
    // it modulo 24.
    return std::string{'\x05', tag, char(text.size())} + text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    // Scratch files share the directory with the seeds and are removed after use, so that they
    // don't become corpus inputs themselves.
    const std::string scratch = dir + "/scratch.dbf";

    const std::string written = writtenTable(scratch);
    // Flag 1 makes the fuzzer append to this table and empty it, with every writable type present.
    writeFile(dir + "/visual-all-types", seed(1, written, readFile(memoPathOf(scratch))));

    // The ending matters: memoPathOf looks for the container's memo under .dct only after .dbc.
    const std::string dbc = dir + "/scratch.dbc";
    const std::string container = containerTable(dbc);
    writeFile(dir + "/container", seed(0, container, readFile(memoPathOf(dbc))));
    ::unlink(scratch.c_str());
    ::unlink(memoPathOf(scratch).c_str());
    ::unlink(dbc.c_str());
    ::unlink(memoPathOf(dbc).c_str());

    {
        RawTable t;
        t.version = 0x03;
        t.codePageMark = 0x64;
        t.fields = {{"JMENO", 'C', 6}, {"CISLO", 'N', 4}, {"DATUM", 'D', 8}, {"ANO", 'L', 1}};
        // Each text fills its field's width exactly. The e is written as \x65 because a plain e
        // after \xAC would be read as one more hex digit. The second row has a blank number and
        // date and an undecided logical.
        t.records = {record({"\xAC\x65sk\xFD ", "  12", "19991231", "T"}), record({"abc   ", "    ", "        ", "?"}, true)};
        writeFile(dir + "/dbase3", seed(1, t.bytes(), ""));
    }
    {
        std::vector<std::uint32_t> blocks;
        // The memo is built first because the records hold its block numbers, here as decimal text
        // padded on the left to the field's ten characters.
        const std::string memo = fptMemo(32, {"prvni", std::string(40, 'm')}, &blocks);
        RawTable t;
        t.version = 0xF5;
        t.fields = {{"JMENO", 'C', 4}, {"POZN", 'M', 10}};
        t.records = {record({"abcd", padLeft(std::to_string(blocks[0]), 10)}), record({"efgh", padLeft(std::to_string(blocks[1]), 10)})};
        writeFile(dir + "/foxpro2-memo", seed(0, t.bytes(), memo));
    }
    {
        std::vector<std::uint32_t> blocks;
        const std::string memo = dbt3Memo({"dbase memo"}, &blocks);
        RawTable t;
        t.version = 0x83;
        t.fields = {{"POZN", 'M', 10}};
        t.records = {record({padLeft(std::to_string(blocks[0]), 10)})};
        writeFile(dir + "/dbase3-memo", seed(0, t.bytes(), memo));
    }
    {
        RawTable t;
        // Each nullable field takes one bit of _NullFlags and each V or Q field one more. That
        // makes nine here, so the bit of H falls into the second byte.
        t.fields = {{"A", 'C', 1, 0, 0x02}, {"B", 'V', 3, 0, 0x02}, {"C", 'Q', 2}, {"D", 'C', 1, 0, 0x02},
                    {"E", 'C', 1, 0, 0x02}, {"F", 'C', 1, 0, 0x02}, {"G", 'C', 1, 0, 0x02}, {"H", 'C', 1, 0, 0x02},
                    {"_NullFlags", '0', 2, 0, 0x05}};
        // The explicit lengths keep the zero byte inside the text. The last byte of the V field
        // holds its length when it isn't full: 1, so its value is "x".
        t.records = {record({"a", std::string("x\0\x01", 3), "zz", "d", "e", "f", "g", "h", std::string("\x02\x81", 2)})};
        writeFile(dir + "/visual-null-bits", seed(0, t.bytes(), ""));
    }
    {
        // The result table: the date-of-birth order over dates, texts, NULL and long digits.
        const std::string table =
            tableOf(dir + "/scratch.dbf", engine::resultTableFields(),
                    {{"dnar", "1", "Novák Jan", "Dodatky", "D-1", "1.1.1950", "Sokol", "DODATKY", "1"},
                     {"dnar", "1", "Čapek", "VKR", "V-7", "29.02.1952", "Chrt", "VKR", "7"},
                     {"dnar", "1", "Chalupa", "VKR", "V-8", nullptr, "", "VKR", "8"},
                     {"dnar", "1", "Ťápal", "VKR", "V-9", "9999999999", "Liška", "VKR", "9"},
                     {"dnar", "1", "Cibulka", "Dodatky", "D-2", "neznámo", "Kos", "DODATKY", "2"}});
        // Every step has a tag byte, even where the op ignores it. This script orders by tag 3,
        // goes to the top and skips two, then seeks dates by tag 3 and letters by tags 1 and 2,
        // with "ch" and "Ch" as the letter of its own.
        const std::string script = moves({{'\0', '\3'}, {'\1', '\0'}, {'\3', '\0', '\2'}, seekStep('\3', "1.1.1950"),
                                          seekStep('\3', "01.01.99999999999"), seekStep('\1', "ch"),
                                          {'\2', '\0'}, {'\7', '\0', '\2'}, {'\x08', '\0'}, {'\0', '\2'},
                                          seekStep('\2', "Ch"), {'\4', '\0', '\2', '\0'}, {'\6', '\0'}});
        writeFile(dir + "/result-table-tags", seed(1, table, script));
    }
    {
        // A register table: names with Czech letters, numbers, a NULL name.
        const std::string table = tableOf(dir + "/scratch.dbf", {{"JMENO", 'C', 20, 0, true}, {"REG_CIS", 'C', 8}},
                                          {{"Procházka", "12"}, {"Čermák", "3/75"}, {nullptr, "1"}, {"ŘEHOŘ", ""},
                                           {"procek", "12-1"}, {"Ďuriš", "999999"}});
        // Two fields give eight tags: 5 and 6 are text and date over JMENO, 7 is text over
        // REG_CIS. 0xFD skips three back, and position 5 is the last of the six rows.
        const std::string script = moves({{'\0', '\5'}, {'\1', '\0'}, seekStep('\5', "PROC"), seekStep('\5', "č"),
                                          {'\3', '\0', '\xFD'}, {'\0', '\7'}, seekStep('\7', "12"), {'\2', '\0'},
                                          {'\7', '\0', '\5'}, seekStep('\6', "1.1.1950")});
        writeFile(dir + "/register-tags", seed(0, table, script));
    }
    return 0;
}
