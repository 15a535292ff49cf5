// mirtak-data dump FILE.dbf: the table as tab-separated UTF-8 text, one line per record.
#include "tools/mirtak-data/Commands.h"

#include "engine/DbfTable.h"
#include "engine/Text.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace tools {

namespace {

// Tabs, line ends and backslashes would break the line format, so they are escaped.
void writeEscaped(std::string& out, const std::string& text)
{
    // Works byte by byte, which cannot split a UTF-8 character: the bytes of a multi-byte
    // character are all above 0x7F and fall through to the default case.
    for (const char c : text) {
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\\': out += "\\\\"; break;
        default: out += c;
        }
    }
}

// Only types M and V are trimmed here; the text of other types goes out as the table returned it.
std::string shownText(const engine::FieldDescriptor& field, const engine::Value& value)
{
    if (field.type == 'M' || field.type == 'V')
        return engine::trimRight(value.text);
    return value.text;
}

} // namespace

int runDump(const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        std::fputs("usage: mirtak-data dump FILE.dbf\n", stderr);
        return 2;
    }
    std::string error;
    const auto table = engine::DbfTable::open(args.front(), engine::DbfTable::Mode::ReadOnly, &error);
    if (!table) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const auto& fields = table->fields();
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i)
            line += '\t';
        line += engine::toUpper(table->codePage().decode(fields[i].name));
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);

    // Record numbers start at 1. Deleted records are printed too, marked with a star, and the
    // number and mark put field i in column i + 2, counted from zero.
    for (std::uint32_t recno = 1; recno <= table->recordCount(); ++recno) {
        line = std::to_string(recno);
        line += '\t';
        line += table->isDeleted(recno) ? '*' : ' ';
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const engine::Value value = table->value(recno, int(i));
            if (!value.fault.empty()) {
                // stdout is buffered, so it is flushed first to let the finished lines come out
                // before the message. The line being built is dropped.
                std::fflush(stdout);
                std::fprintf(stderr, "%s\n", value.fault.c_str());
                return 1;
            }
            line += '\t';
            // Null bypasses the escaping. A text that really is backslash and N comes out with two
            // backslashes, so the two stay distinct.
            if (value.isNull)
                line += "\\N";
            else
                writeEscaped(line, shownText(fields[i], value));
        }
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    // Buffered output may fail only when it is flushed, so a full disk can show up as late as
    // here.
    if (std::fflush(stdout) != 0) {
        std::fputs("Výpis tabulky se nepodařilo zapsat.\n", stderr);
        return 1;
    }
    return 0;
}

} // namespace tools
