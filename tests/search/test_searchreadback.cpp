// The hits a search wrote, read back by an independent reader (Debian's python3-dbfread).
#include "SearchFixture.h"

#include "search/core/SearchRun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

using namespace searchtest;

namespace {

// Prints the records as JSON; a field whose bit in _NullFlags is set comes out as null.
const char* const reader = R"(
import dbfread, json, sys
table = dbfread.DBF(sys.argv[1], load=True)
bits, bit = {}, 0
for field in table.fields:
    if field.type != '0' and field.reserved1 & 0x02:
        bits[field.name] = bit
        bit += 1
flags_name = next((f.name for f in table.fields if f.type == '0'), None)
records = []
for record in table:
    flags = record.get(flags_name, b'') if flags_name else b''
    out = {}
    for name, value in record.items():
        if name == flags_name:
            continue
        if name in bits and flags[bits[name] // 8] >> (bits[name] % 8) & 1:
            value = None
        out[name.lower()] = value
    records.append(out)
print(json.dumps({'count': len(table.records), 'encoding': table.encoding, 'records': records}))
)";

} // namespace

// A class with Q_OBJECT defined in a .cpp file needs the include of its .moc at the end, or the
// link fails.
class SearchReadbackTest : public QObject {
    Q_OBJECT
private slots:
    void readBack();
};

// Runs one name search, closes the workspace, lets a Python process turn hledat.dbf into JSON and
// compares that with a table of literals. The engine's own reading code has no part in the
// comparison.
void SearchReadbackTest::readBack()
{
    // The second dodatky record does not match the key, so four records give three hits. The first
    // has a NULL dat_nar, while the i_spravasnb_ob row gives no date at all; the two cases must
    // stay distinct in the result.
    SearchFixture fixture(
        {{"dodatky",
          {rowWithNull({{"jmeno", "Šťastný Řehoř"}, {"reg_cis", "Ž-1"}, {"kr_jmeno", "Čížek"},
                        {"databaze", "Dodatky k seznamu osob"}},
                       "dat_nar"),
           row({{"jmeno", "Jiný"}})}},
         {"stb_os_az_rp",
          {row({{"jmeno", "ŠŤASTNÁ Dagmar Ůlehlová"}, {"reg_cis", "12345"}, {"kr_jmeno", "Ďábel"},
                {"datum_nar", "29.02.1952"}, {"databaze", "Registrační protokoly"}})}},
         {"i_spravasnb_ob", {row({{"jmeno", "šťastná hvězda"}, {"cis_sv", "9/75"}, {"databaze", "I. správa"}})}}});
    QVERIFY2(fixture.open(), fixture.error().c_str());
    const search::SearchOutcome outcome = search::runSearch(fixture.workspace(), search::Kind::Jmeno, "šťastn");
    QVERIFY2(outcome.ok(), outcome.error.c_str());
    QCOMPARE(outcome.hits, 3u);
    // The tables are closed before another process opens the same file, so that Python reads what
    // was really written out.
    fixture.workspace().closeAll();

    QProcess python;
    python.start("/usr/bin/python3", {"-c", reader, QString::fromStdString(fixture.path("hledat.dbf"))});
    QVERIFY(python.waitForFinished(60000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    // Output that is not valid JSON yields an empty object, whose count reads as 0 and fails the
    // next comparison.
    const QJsonObject read = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    QCOMPARE(read["count"].toInt(), 3);
    const QJsonArray records = read["records"].toArray();
    QCOMPARE(records.size(), 3);

    struct Expected {
        const char* jmeno;
        const char* databaze;
        const char* regCis;
        const char* datNar;   // nullptr: NULL
        const char* krJmeno;
        const char* calias;
        // Record number of the hit in its source table, not in hledat.
        int veta;
    };
    // Listed in the order the search visits the tables. The last row has no cover name of its own,
    // so its name is expected in kr_jmeno as well.
    const Expected expected[] = {
        {"Šťastný Řehoř", "Dodatky k seznamu osob", "Ž-1", nullptr, "Čížek", "DODATKY", 1},
        {"ŠŤASTNÁ Dagmar Ůlehlová", "Registrační protokoly", "12345", "29.02.1952", "Ďábel", "STB_OS_AZ_RP", 1},
        {"šťastná hvězda", "I. správa", "9/75", "", "šťastná hvězda", "I_SPRAVASNB_OB", 1},
    };
    for (int i = 0; i < 3; ++i) {
        const QJsonObject hit = records[i].toObject();
        const Expected& want = expected[i];
        QCOMPARE(hit["hlorder"].toString(), QString("jmeno"));
        QCOMPARE(hit["klic"].toString(), QString("šťastn"));
        QCOMPARE(hit["jmeno"].toString(), QString::fromUtf8(want.jmeno));
        QCOMPARE(hit["databaze"].toString(), QString::fromUtf8(want.databaze));
        QCOMPARE(hit["reg_cis"].toString(), QString::fromUtf8(want.regCis));
        // toString() turns a JSON null into an empty string too, so NULL has to be asked for with
        // isNull(). That call is false for an absent key, so it also proves that the field exists.
        if (want.datNar)
            QCOMPARE(hit["dat_nar"].toString(), QString::fromUtf8(want.datNar));
        else
            QVERIFY(hit["dat_nar"].isNull());
        QCOMPARE(hit["kr_jmeno"].toString(), QString::fromUtf8(want.krJmeno));
        QCOMPARE(hit["calias"].toString(), QString::fromUtf8(want.calias));
        // toInt() gives 0 for a JSON string, so this passes only if the reader sees veta as a
        // number.
        QCOMPARE(hit["veta"].toInt(), want.veta);
    }
}

QTEST_GUILESS_MAIN(SearchReadbackTest)
#include "test_searchreadback.moc"
