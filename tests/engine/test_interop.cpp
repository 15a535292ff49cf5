// Other programs and our tables: python3-dbfread and pgdbf read what our writer wrote, and
// the engine reads what Debian's python3-dbf wrote, with the same values.
#include "engine/DbfTable.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using engine::DbfTable;
using engine::FieldSpec;
using engine::Value;

namespace {

// Exchanges tables with other DBF programs in both directions and compares the values as text.
// Tables made by DbfTable::create go to child processes running dbfread or pgdbf, and a table made
// by python3-dbf is opened by the engine. Each reader's result becomes rows of QVariant, where an
// invalid QVariant means NULL and an empty string means empty text. Where a reader sees less than
// the engine or writes a value differently, the engine's value is first turned into that reader's
// form. A test whose main program is missing is skipped.
const char* const python = "/usr/bin/python3";

// Each record as a list of texts in the engine's forms; null for NULL.
const char* const dbfreadScript = R"(
import datetime, decimal, json, sys
import dbfread
table = dbfread.DBF(sys.argv[1], encoding='cp1250', char_decode_errors='strict')
fields = [f for f in table.fields if f.type != '0']
def form(field, v):
    if v is None: return None
    if isinstance(v, bool): return 'T' if v else 'F'
    if isinstance(v, datetime.datetime): return v.strftime('%d.%m.%Y %H:%M:%S')
    if isinstance(v, datetime.date): return v.strftime('%d.%m.%Y')
    if isinstance(v, float) or isinstance(v, decimal.Decimal): return '%.*f' % (field.decimal_count, v)
    return str(v)
rows = [[form(f, r[f.name]) for f in fields] for r in table.records]
print(json.dumps({'fields': [f.name for f in fields], 'rows': rows}, ensure_ascii=False))
)";

// Writes a table with python3-dbf, nullable fields first (0.96 numbers null bits by position).
const char* const dbfWriteScript = R"(
import datetime, sys
import dbf
t = dbf.Table(sys.argv[1], 'dat_nar D null; titul C(10) null; jmeno C(20); cena N(8,2); ano L; pocet I; pozn M; kdy T',
              codepage='cp1250', dbf_type='vfp')
t.open(dbf.READ_WRITE)
t.append((datetime.date(1950, 2, 1), dbf.Null, 'Řehoř Žák', 12.5, True, -3, 'poznámka č. 1\r\nřádek', datetime.datetime(2001, 2, 3, 4, 5, 6)))
t.append((dbf.Null, 'Ing.', 'Čapek', 0, False, 2147483646, '', None))
t.append((datetime.date(2024, 2, 29), 'ŽŠČŘĎŤŇ', 'Nováková-Šťastná', -1.25, False, 0, 'x', datetime.datetime(1999, 12, 31, 23, 59, 59)))
t.close()
)";

// exitCode starts at -1, so a process that never ran to its end counts as failed for callers that
// test for 0.
struct Run {
    int exitCode = -1;
    QByteArray out, err;
};

Run run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // False covers both a program that cannot start and one still running after 60 seconds; the
    // QProcess destructor then kills the latter.
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(), p.readAllStandardError()};
}

bool pythonHas(const char* module)
{
    // The file test comes first, so without an interpreter no process is started. A missing module
    // makes the import raise, and Python then exits with a nonzero code.
    return QFile::exists(python) && run(python, {"-c", QString("import ") + module}).exitCode == 0;
}

std::vector<std::vector<QVariant>> engineRows(const DbfTable& table)
{
    std::vector<std::vector<QVariant>> rows;
    // Record numbers run from 1 to recordCount() inclusive, while field indexes start at 0.
    for (std::uint32_t r = 1; r <= table.recordCount(); ++r) {
        std::vector<QVariant> row;
        for (int f = 0; f < int(table.fields().size()); ++f) {
            const Value v = table.value(r, f);
            // isNull decides here, not the text, because an empty text must stay different from
            // NULL.
            row.push_back(v.isNull ? QVariant() : QVariant(QString::fromStdString(v.text)));
        }
        rows.push_back(row);
    }
    return rows;
}

// The records of the table as Python's dbfread sees them.
std::vector<std::vector<QVariant>> dbfreadRows(const QString& file, QStringList* fields)
{
    // The script prints one JSON object with names and rows. It leaves out fields of type 0, so
    // its columns line up with the engine's field indexes. It tests for datetime before date,
    // because in Python a datetime is also a date and would otherwise lose its time.
    const Run r = run(python, {"-c", dbfreadScript, file});
    // A failed run only warns. With no JSON to parse, the caller gets no names and no rows, and
    // its own comparison fails.
    if (r.exitCode != 0)
        qWarning("dbfread: %s", r.err.constData());
    const QJsonObject doc = QJsonDocument::fromJson(r.out).object();
    // Names are appended, so a caller that uses its list again must clear it first.
    for (const auto& f : doc["fields"].toArray())
        fields->append(f.toString());
    std::vector<std::vector<QVariant>> rows;
    for (const auto& rec : doc["rows"].toArray()) {
        std::vector<QVariant> row;
        for (const auto& v : rec.toArray())
            row.push_back(v.isNull() ? QVariant() : QVariant(v.toString()));
        rows.push_back(row);
    }
    return rows;
}

// pgdbf's COPY lines, unescaped; \N becomes a null.
std::vector<std::vector<QVariant>> pgdbfRows(const QString& file, const QString& memo)
{
    // -s gives the character set of the table; -m is added only when there is a memo file to read.
    QStringList args = {"-s", "cp1250"};
    if (!memo.isEmpty())
        args << "-m" << memo;
    const Run r = run("pgdbf", args << file);
    if (r.exitCode != 0)
        qWarning("pgdbf: %s", r.err.constData());
    std::vector<std::vector<QVariant>> rows;
    // Lines before the COPY line are other SQL statements and are skipped; a line with only \.
    // ends the data.
    bool inCopy = false;
    for (const QByteArray& line : r.out.split('\n')) {
        if (line.startsWith("\\COPY") || line.startsWith("COPY")) {
            inCopy = true;
            continue;
        }
        if (!inCopy)
            continue;
        if (line == "\\.")
            break;
        std::vector<QVariant> row;
        // Splitting at tabs has to come before unescaping: a tab inside a value is still written
        // as \t here and does not cut the cell in two.
        for (const QByteArray& cell : line.split('\t')) {
            // Also compared before unescaping, since only the raw \N marks a NULL.
            if (cell == "\\N") {
                row.push_back(QVariant());
                continue;
            }
            QString text = QString::fromUtf8(cell);
            text.replace("\\t", "\t").replace("\\n", "\n").replace("\\r", "\r").replace("\\\\", "\\");
            row.push_back(text);
        }
        rows.push_back(row);
    }
    return rows;
}

// dbfread knows no null flags: a NULL reads as the blank value of its type, which is None for a
// date and an empty text for a character field. A memo without a block is None as well.
std::vector<std::vector<QVariant>> asDbfreadSees(const DbfTable& table, std::vector<std::vector<QVariant>> rows)
{
    // rows is the function's own copy, so the caller's rows keep their NULLs.
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t f = 0; f < rows[r].size(); ++f) {
            QVariant& v = rows[r][f];
            const char type = table.fields()[f].type;
            // The raw bytes show whether a memo field has a block at all, which the engine's empty
            // text does not tell. Rows count from 0 and records from 1, hence r + 1.
            const std::string_view raw = table.rawBytes(std::uint32_t(r + 1), int(f));
            if (type == 'C' && v.isNull())
                v = QString("");
            // A NULL date is already invalid and stays so. The line matters for a blank date that
            // is not NULL, which the engine reads as an empty text and dbfread as None.
            if ((type == 'D' || type == 'T') && v.toString().isEmpty())
                v = QVariant();
            // A pointer made of blanks or zero bytes means no block. The length 2 is needed
            // because a plain literal would end at its NUL, and only blanks would be looked for.
            if (type == 'M' && raw.find_first_not_of(std::string_view(" \0", 2)) == std::string_view::npos)
                v = QVariant();
        }
    return rows;
}

// Text for failure messages, one line per record. Texts are quoted, so blanks at the edges and
// empty texts can be seen and told from NULL.
QString show(const std::vector<std::vector<QVariant>>& rows)
{
    QStringList lines;
    for (const auto& row : rows) {
        QStringList cells;
        for (const auto& v : row)
            cells << (v.isNull() ? "<NULL>" : "\"" + v.toString() + "\"");
        lines << cells.join(", ");
    }
    return lines.join("\n");
}

} // namespace

class TestInterop : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString file(const char* name) const { return m_dir.filePath(name); }

    // A table of every type our writer writes: Czech letters, NULLs, memos, a record of blanks.
    bool writeOurTable(const QString& path, std::string* error)
    {
        // The two fields with a final true, dat_nar and titul, are nullable. Their NULLs stand in
        // different records below, so a null flag that went to the wrong field would change the
        // result.
        auto t = DbfTable::create(path.toStdString(),
                                  {{"jmeno", 'C', 34}, {"dat_nar", 'D', 8, 0, true}, {"cena", 'N', 8, 2}, {"pomer", 'F', 9, 3},
                                   {"ano", 'L'}, {"pocet", 'I'}, {"pozn", 'M'}, {"titul", 'C', 10, 0, true}, {"veta", 'N', 10}},
                                  error);
        if (!t)
            return false;
        // Some values fill their fields: -9999.99 takes all 8 places of CENA, 1234567890 all 10 of
        // VETA, and 2147483647 is the largest signed 32-bit integer. Others have fewer decimals
        // than the field, so -1.25 in POMER has to read back as -1.250.
        const std::vector<std::vector<Value>> rows = {
            {Value::of("Řehoř Čestmír"), Value::of("01.02.1950"), Value::of("12.5"), Value::of("-1.25"), Value::of("T"),
             Value::of("-3"), Value::of("Poznámka\r\nna dva řádky"), Value::null(), Value::of("1")},
            {Value::of("ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY"), Value::null(), Value::of("0"), Value::of("0"), Value::of("F"),
             Value::of("2147483647"), Value::of(""), Value::of("Ing."), Value::of("2")},
            {Value::of("  mezery vpředu"), Value::of("29.02.2024"), Value::of("-9999.99"), Value::of("3"), Value::of("F"),
             Value::of("0"), Value::of("x"), Value::of("ďťň"), Value::of("1234567890")},
        };
        for (const auto& values : rows) {
            // A record is filled in memory and appended once all its fields are set. The first
            // failure ends the function and leaves the reason in error.
            std::string rec = t->blankRecord();
            for (int f = 0; f < int(values.size()); ++f)
                if (!t->setField(rec, f, values[std::size_t(f)], error))
                    return false;
            if (!t->append({rec}, error))
                return false;
        }
        return true;
    }

private slots:
    void dbfreadReadsOurTables();
    void dbfreadReadsOurResultTable();
    void pgdbfReadsOurTables();
    void engineReadsPythonDbfTables();
};

void TestInterop::dbfreadReadsOurTables()
{
    if (!pythonHas("dbfread"))
        QSKIP("/usr/bin/python3 with dbfread is missing");
    std::string error;
    QVERIFY2(writeOurTable(file("ours.dbf"), &error), error.c_str());
    // The table is opened again from its file, so both readers work from the stored bytes and not
    // from the writer's state.
    const auto table = DbfTable::open(file("ours.dbf").toStdString(), DbfTable::Mode::ReadOnly, &error);
    QVERIFY2(table, error.c_str());
    QStringList fields;
    const auto theirs = dbfreadRows(file("ours.dbf"), &fields);
    // The names were given in small letters and are expected in capitals.
    QCOMPARE(fields, QStringList({"JMENO", "DAT_NAR", "CENA", "POMER", "ANO", "POCET", "POZN", "TITUL", "VETA"}));
    const auto ours = asDbfreadSees(*table, engineRows(*table));
    QCOMPARE(theirs.size(), std::size_t(3));
    // Makes sure that the comparison below covers both cases: the NULL date is still NULL, and the
    // NULL titul has become an empty text.
    QVERIFY(ours[1][1].isNull() && ours[0][7] == QString(""));
    QVERIFY2(theirs == ours, qPrintable("dbfread:\n" + show(theirs) + "\nengine:\n" + show(ours)));
}

void TestInterop::dbfreadReadsOurResultTable()
{
    if (!pythonHas("dbfread"))
        QSKIP("/usr/bin/python3 with dbfread is missing");
    std::string error;
    // dat_nar is a nullable character field here, not a date, so dbfread gives its NULL as an
    // empty text.
    auto t = DbfTable::create(file("hledat.dbf").toStdString(),
                              {{"hlorder", 'C', 7}, {"klic", 'C', 30}, {"jmeno", 'C', 40}, {"databaze", 'C', 30},
                               {"reg_cis", 'C', 20}, {"dat_nar", 'C', 10, 0, true}, {"kr_jmeno", 'C', 30}, {"calias", 'C', 14},
                               {"veta", 'N', 10}},
                              &error);
    QVERIFY2(t, error.c_str());
    const char* names[] = {"Šťastný Řehoř", "Čermáková Žofie", "Ďuriš Ťažký"};
    for (int i = 0; i < 3; ++i) {
        std::string rec = t->blankRecord();
        QVERIFY(t->setField(rec, 0, Value::of("krjmeno"), &error));
        QVERIFY(t->setField(rec, 1, Value::of("žába"), &error));
        QVERIFY(t->setField(rec, 2, Value::of(names[i]), &error));
        QVERIFY(t->setField(rec, 3, Value::of("StB – registrační protokoly"), &error));
        QVERIFY(t->setField(rec, 4, Value::of("R-" + std::to_string(100 + i)), &error));
        // Only the second record gets a NULL. isNull(2, 5) and theirs[1][5] below mean this same
        // cell, once by record number and once by row index.
        QVERIFY(t->setField(rec, 5, i == 1 ? Value::null() : Value::of("1.1.1950"), &error));
        QVERIFY(t->setField(rec, 6, Value::of("ŽÁBA"), &error));
        // These 14 characters fill calias to its last byte, so a reader that cuts or shifts the
        // field shows up.
        QVERIFY(t->setField(rec, 7, Value::of("i_spravasnb_os"), &error));
        QVERIFY(t->setField(rec, 8, Value::of(std::to_string(i * 1000 + 1)), &error));
        QVERIFY2(t->append({rec}, &error), error.c_str());
    }
    QStringList fields;
    // t is still open for writing here, so the appended records must already be visible to another
    // process.
    const auto theirs = dbfreadRows(file("hledat.dbf"), &fields);
    QVERIFY(t->isNull(2, 5));
    const auto ours = asDbfreadSees(*t, engineRows(*t));
    QCOMPARE(theirs.size(), std::size_t(3));
    QCOMPARE(theirs[1][5], QVariant(QString("")));
    QCOMPARE(theirs[0][2].toString(), QString::fromUtf8("Šťastný Řehoř"));
    QCOMPARE(theirs[2][7].toString(), QString("i_spravasnb_os"));
    QVERIFY2(theirs == ours, qPrintable("dbfread:\n" + show(theirs) + "\nengine:\n" + show(ours)));

    // After emptying, a reader finds a valid table without records.
    QVERIFY(t->zap(&error));
    fields.clear();
    // A failed run would give zero rows too; the nine field names checked next prove that dbfread
    // read the header.
    QCOMPARE(dbfreadRows(file("hledat.dbf"), &fields).size(), std::size_t(0));
    QCOMPARE(fields.size(), 9);
}

void TestInterop::pgdbfReadsOurTables()
{
    if (QStandardPaths::findExecutable("pgdbf").isEmpty())
        QSKIP("pgdbf is missing");
    std::string error;
    QVERIFY2(writeOurTable(file("pg.dbf"), &error), error.c_str());
    const auto table = DbfTable::open(file("pg.dbf").toStdString(), DbfTable::Mode::ReadOnly, &error);
    QVERIFY2(table, error.c_str());
    const auto theirs = pgdbfRows(file("pg.dbf"), file("pg.fpt"));
    auto ours = engineRows(*table);
    QCOMPARE(theirs.size(), ours.size());
    // The cells are compared one by one, because the expected form depends on the field type and
    // the message should name the record and the field.
    for (std::size_t r = 0; r < ours.size(); ++r) {
        QCOMPARE(theirs[r].size(), ours[r].size());
        for (std::size_t f = 0; f < ours[r].size(); ++f) {
            // The engine's text is brought into pgdbf's form, for example 01.02.1950 into
            // 1950-02-01 and T into t. A NULL date stays NULL.
            QVariant expected = ours[r][f];
            const char type = table->fields()[f].type;
            // pgdbf gives dates in ISO form and logicals as t/f, and knows no NULL of a character field.
            if (type == 'D' && !expected.isNull())
                expected = QDate::fromString(expected.toString(), "dd.MM.yyyy").toString(Qt::ISODate);
            if (type == 'L')
                expected = expected.toString().toLower();
            if (type == 'C' && expected.isNull())
                expected = QString();
            // The second half compares character fields by text alone, so there NULL and empty
            // text count as equal. Values of the other types have to match exactly.
            QVERIFY2(theirs[r][f] == expected || (type == 'C' && theirs[r][f].toString() == expected.toString()),
                     qPrintable(QString("record %1, field %2: pgdbf \"%3\", engine \"%4\"")
                                    .arg(r + 1).arg(QString::fromStdString(table->fields()[f].name))
                                    .arg(theirs[r][f].toString(), expected.toString())));
        }
    }
}

void TestInterop::engineReadsPythonDbfTables()
{
    if (!pythonHas("dbf"))
        QSKIP("/usr/bin/python3 with dbf is missing");
    const Run w = run(python, {"-c", dbfWriteScript, file("py.dbf")});
    QVERIFY2(w.exitCode == 0, w.err.constData());
    std::string error;
    const auto table = DbfTable::open(file("py.dbf").toStdString(), DbfTable::Mode::ReadOnly, &error);
    QVERIFY2(table, error.c_str());
    // The script declares eight fields. The column of null flags that its nullable fields need
    // must not appear in fields() or be found by name.
    QCOMPARE(table->fields().size(), std::size_t(8));
    QCOMPARE(table->fieldIndex("_NullFlags"), -1);
    // In the second record dat_nar was written as dbf.Null and reads as NULL, while kdy got None
    // in a field that is not nullable and reads as an empty text.
    const std::vector<std::vector<QVariant>> expected = {
        {"01.02.1950", QVariant(), QString::fromUtf8("Řehoř Žák"), "12.50", "T", "-3", QString::fromUtf8("poznámka č. 1\r\nřádek"),
         "03.02.2001 04:05:06"},
        {QVariant(), "Ing.", QString::fromUtf8("Čapek"), "0.00", "F", "2147483646", "", ""},
        {"29.02.2024", QString::fromUtf8("ŽŠČŘĎŤŇ"), QString::fromUtf8("Nováková-Šťastná"), "-1.25", "F", "0", "x",
         "31.12.1999 23:59:59"},
    };
    const auto ours = engineRows(*table);
    QVERIFY2(ours == expected, qPrintable(show(ours)));
    // And dbfread agrees with the engine on the same file.
    if (pythonHas("dbfread")) {
        // Without dbfread this part is left out and the test is not skipped, since the engine's
        // values have already been checked.
        QStringList fields;
        const auto theirs = dbfreadRows(file("py.dbf"), &fields);
        // The reduction is needed for the second record, where dbfread gives None for the empty
        // memo and the blank kdy.
        QVERIFY2(theirs == asDbfreadSees(*table, ours), qPrintable("dbfread:\n" + show(theirs)));
    }
}

QTEST_GUILESS_MAIN(TestInterop)
#include "test_interop.moc"
