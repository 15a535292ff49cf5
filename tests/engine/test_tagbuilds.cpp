// Tags built ahead on other threads: the same orders as tags built on first use, whatever the
// order in which the builds finish, a use that waits for its own tag alone, and tables written
// or closed while their tags are being built.
#include "IndexFixture.h"

#include "engine/Collation.h"
#include "engine/Schema.h"
#include "engine/WorkArea.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <future>
#include <latch>
#include <thread>

using engine::DbfTable;
using engine::WorkArea;
using engine::Workspace;

namespace {

// Names with the letters that the collation treats specially, in a scrambled order, some NULL,
// some blank, and numbers that repeat.
std::vector<fixture::Row> scrambledRows(int count)
{
    // Č, Ř, Š and Ž are letters of their own in Czech, and Ch sorts after H, so Chalupa belongs
    // behind Cibulka. Ď, Ť and Ň differ from D, T and N only where the rest is equal, and Adam and
    // adam differ in case alone.
    static const char* surnames[] = {"Novák", "Chalupa", "Cibulka", "Čermák", "Ťápal", "Tuček", "Šimek",
                                     "Řezníček", "Žák", "Dvořák", "Ďurica", "Ňachaj", "Adam", "adam"};
    static const char* forenames[] = {"Jan", "Petr", "Jiří", "Marie", "Ludmila", ""};
    std::vector<fixture::Row> rows;
    for (int i = 0; i < count; ++i) {
        // 7919 is prime, so k takes each value from 0 to count - 1 once unless count is a multiple
        // of 7919. With count 600, i = 1 gives k = 119. The product stays within an int for counts
        // up to about 271,000.
        const int k = (i * 7919) % count;
        // For k = 119 this is surname 119 % 14 = 7 and forename 39 % 6 = 3, "Řezníček Marie". The
        // empty forename leaves a surname with a trailing space.
        fixture::Cell name = std::string(surnames[k % std::size(surnames)]) + " " + forenames[(k / 3) % std::size(forenames)];
        // k = 0 is a multiple of both numbers; NULL is tested first and wins, so blank names start
        // at k = 89.
        if (k % 97 == 0)
            name = fixture::null;
        else if (k % 89 == 0)
            name = std::string();
        // With count 600 the modulus is 301, so k and k + 301 get the same number: k = 119 and k =
        // 420 both give "77". Such ties make the order depend on how equal keys are arranged.
        rows.push_back({name, std::to_string((k * 31) % (count / 2 + 1))});
    }
    return rows;
}

// The record numbers in tag order, as a list that QCOMPARE can compare whole. Positions count from
// 0, record numbers from 1.
QList<int> orderOf(const engine::Tag& tag)
{
    QList<int> recnos;
    for (std::uint32_t position = 0; position < tag.size(); ++position)
        recnos << static_cast<int>(tag.recnoAt(position));
    return recnos;
}

// Polls until every tag of the area is built; false after ten seconds.
bool waitUntilReady(const WorkArea& area, const std::vector<std::string>& tags)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
        // Asks tagReady() and not tag(), because a use would build a missing tag on this thread
        // and hide whether the builders ever did it.
        if (std::all_of(tags.begin(), tags.end(), [&](const std::string& tag) { return area.tagReady(tag); }))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Holds the builders' threads until released, so that a test knows which builds have started.
class Blocker {
public:
    // Returns only once each posted task is running and holds a thread. There must be at least
    // that many free builder threads, or the loop below never ends.
    explicit Blocker(engine::TagBuilders& builders, unsigned threads)
    {
        for (unsigned i = 0; i < threads; ++i) {
            builders.post([this] {
                m_started.fetch_add(1);
                m_release.wait();
            });
        }
        // Without this wait a test could queue its builds while the threads are still free, and
        // they might start after all.
        while (m_started.load() < int(threads))
            std::this_thread::yield();
    }
    // May be called once only: a second set_value() throws std::future_error.
    void release() { m_promise.set_value(); }

private:
    // Must stay declared before m_release, whose initializer takes the future from it. The future
    // is shared because several tasks may wait for the one release.
    std::promise<void> m_promise;
    std::shared_future<void> m_release = m_promise.get_future().share();
    std::atomic<int> m_started{0};
};

} // namespace

// Most tests set a workspace that builds ahead against a second one on the same file that never
// does, and compare the record orders.
class TestTagBuilds : public QObject {
    Q_OBJECT
private slots:
    // Run by Qt Test before every test function and every data row, so each starts with an empty
    // folder.
    void init();

    void aheadGivesTheOrdersOfAUse_data();
    void aheadGivesTheOrdersOfAUse();
    void aUseDoesNotWaitForTheOtherTags();
    void aStartedBuildIsWaitedFor();
    void faultOfABuildAheadIsTheFaultOfAUse();
    void writingWaitsForTheBuilds();
    void closingDropsTheBuildsNotStarted();
    void eachThreadHasACollatorOfItsOwn();
    void aChangeFoundBeforeTheObserverIsToldToIt();

private:
    // Returns an empty path on failure, since QVERIFY can only be used in a function returning
    // void; callers check the path themselves.
    QString writeRegister(const QString& name, int count);
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestTagBuilds::init()
{
    // Replacing the pointer deletes the previous folder with its tables.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestTagBuilds::writeRegister(const QString& name, int count)
{
    const QString path = m_dir->filePath(name + ".dbf");
    if (!fixture::writeTable(path, fixture::registerFields(), scrambledRows(count)))
        return {};
    return path;
}

void TestTagBuilds::aheadGivesTheOrdersOfAUse_data()
{
    // The column types must match those in QFETCH, hence the u suffix on the thread counts. Four
    // tables with at least two tags each give eight or more builds: one thread takes them in turn,
    // eight threads can run many at once.
    QTest::addColumn<unsigned>("threads");
    QTest::addColumn<int>("tables");
    QTest::newRow("one thread, one table") << 1u << 1;
    QTest::newRow("one thread, four tables") << 1u << 4;
    QTest::newRow("three threads, four tables") << 3u << 4;
    QTest::newRow("eight threads, four tables") << 8u << 4;
}

void TestTagBuilds::aheadGivesTheOrdersOfAUse()
{
    QFETCH(unsigned, threads);
    QFETCH(int, tables);
    const char* aliases[] = {"dodatky", "vkr", "stb_os_az_rp", "stb_ob_rp"};
    // onUse is never told to build ahead, so its tags come from the first use and serve as the
    // reference.
    Workspace ahead(threads), onUse;
    std::string error;
    for (int i = 0; i < tables; ++i) {
        // Sizes of 600, 850, 1100 and 1350 rows: a tag built from the wrong table would differ in
        // length already.
        const QString path = writeRegister(aliases[i], 600 + 250 * i);
        QVERIFY(!path.isEmpty());
        QVERIFY(ahead.open(i + 1, aliases[i], path.toStdString(), DbfTable::Mode::ReadOnly, engine::tagsFor(aliases[i]), &error));
        QVERIFY(onUse.open(i + 1, aliases[i], path.toStdString(), DbfTable::Mode::ReadOnly, engine::tagsFor(aliases[i]), &error));
    }
    ahead.buildTagsAhead();
    for (int i = 0; i < tables; ++i) {
        WorkArea& area = *ahead.area(aliases[i]);
        // Has to come before the first tag() call, otherwise the area could build the tag itself
        // and two builds on use would be compared.
        QVERIFY(waitUntilReady(area, {"jmeno", "reg_cis"}));
        for (const char* tag : {"jmeno", "reg_cis"}) {
            const engine::Tag* built = area.tag(tag);
            const engine::Tag* reference = onUse.area(aliases[i])->tag(tag);
            QVERIFY(built && reference);
            // Two faulty tags could agree in their orders without showing anything, so a fault is
            // ruled out first.
            QVERIFY(!built->hasError());
            QCOMPARE(orderOf(*built), orderOf(*reference));
            QCOMPARE(area.tag(tag), built);   // kept
        }
        // Many rows start with Chalupa, so equal record numbers show that both areas stop at the
        // same one of them.
        QVERIFY(area.seek("Ch", "jmeno"));
        QVERIFY(onUse.area(aliases[i])->seek("Ch", "jmeno"));
        QCOMPARE(area.recno(), onUse.area(aliases[i])->recno());
    }
}

void TestTagBuilds::aUseDoesNotWaitForTheOtherTags()
{
    const QString path = writeRegister("dodatky", 2000);
    QVERIFY(!path.isEmpty());
    Workspace workspace(1);
    std::string error;
    WorkArea* area = workspace.open(7, "dodatky", path.toStdString(), DbfTable::Mode::ReadOnly,
                                    engine::tagsFor("dodatky"), &error);
    QVERIFY(area);
    // The only builder thread is busy: both tags stay queued behind it.
    Blocker blocker(workspace.builders(), 1);
    workspace.buildTagsAhead();
    // No race here: the only thread is held until release(), so nothing can have been built yet.
    QVERIFY(!area->tagReady("jmeno"));
    QVERIFY(!area->tagReady("reg_cis"));

    // The use builds its own tag at once instead of waiting for the thread.
    QVERIFY(area->setOrder("reg_cis"));
    // The area needs the order by now at the latest. The blocker is still holding the thread, so a
    // use that waited for the queue would hang here.
    area->goTop();
    QVERIFY(area->tagReady("reg_cis"));
    // The use built what it needed and did not work through the rest of the queue.
    QVERIFY(!area->tagReady("jmeno"));
    QCOMPARE(area->recno(), area->tag("reg_cis")->recnoAt(0));

    blocker.release();
    QVERIFY(waitUntilReady(*area, {"jmeno"}));
    Workspace reference;
    WorkArea* other = reference.open(7, "dodatky", path.toStdString(), DbfTable::Mode::ReadOnly,
                                     engine::tagsFor("dodatky"), &error);
    QCOMPARE(orderOf(*area->tag("jmeno")), orderOf(*other->tag("jmeno")));
    // Compared only after the builder was let go, so the tag built by the use must also have come
    // through that unharmed.
    QCOMPARE(orderOf(*area->tag("reg_cis")), orderOf(*other->tag("reg_cis")));
}

void TestTagBuilds::aStartedBuildIsWaitedFor()
{
    // Enough rows for a build to take some time, so that the use can arrive in the middle of it.
    const QString path = writeRegister("vkr", 20000);
    QVERIFY(!path.isEmpty());
    std::string error;
    Workspace reference;
    WorkArea* other = reference.open(8, "vkr", path.toStdString(), DbfTable::Mode::ReadOnly, engine::tagsFor("vkr"), &error);
    QVERIFY(other);
    const QList<int> expected = orderOf(*other->tag("jmeno"));
    // However far the builder has got when the use comes, the use gets the whole tag.
    for (int round = 0; round < 6; ++round) {
        Workspace workspace(2);
        WorkArea* area = workspace.open(8, "vkr", path.toStdString(), DbfTable::Mode::ReadOnly, engine::tagsFor("vkr"), &error);
        QVERIFY(area);
        workspace.buildTagsAhead();
        // Pauses of 0 to 5 ms move the use to different points of the build. The check holds at
        // each of them, so the test does not depend on hitting a particular one.
        std::this_thread::sleep_for(std::chrono::milliseconds(round));
        const engine::Tag* tag = area->tag("jmeno");
        QVERIFY(tag);
        QCOMPARE(orderOf(*tag), expected);
    }
}

void TestTagBuilds::faultOfABuildAheadIsTheFaultOfAUse()
{
    // A table without the number field of its tag reg_cis.
    const QString path = m_dir->filePath("stb_os_az_ap.dbf");
    // Kos is record 1 and Adam record 2, which gives the order 2, 1 expected at the end.
    QVERIFY(fixture::writeTable(path, {{"JMENO", 'C', 20, 0, false}}, {{"Kos"}, {"Adam"}}));
    std::string error;
    Workspace ahead(2), onUse;
    WorkArea* built = ahead.open(4, "stb_os_az_ap", path.toStdString(), DbfTable::Mode::ReadOnly,
                                 engine::tagsFor("stb_os_az_ap"), &error);
    WorkArea* reference = onUse.open(4, "stb_os_az_ap", path.toStdString(), DbfTable::Mode::ReadOnly,
                                     engine::tagsFor("stb_os_az_ap"), &error);
    QVERIFY(built && reference);
    ahead.buildTagsAhead();
    // A failed build counts as ready too; otherwise this would run into the ten seconds.
    QVERIFY(waitUntilReady(*built, {"jmeno", "reg_cis"}));
    const engine::Tag* faulty = built->tag("reg_cis");
    QVERIFY(faulty->hasError());
    // The text must be the same whichever thread met the fault, and it names the missing field,
    // not the tag.
    QCOMPARE(faulty->errorString(), reference->tag("reg_cis")->errorString());
    QVERIFY(QString::fromStdString(faulty->errorString()).contains("arch_cis"));
    // The fault stays with its tag: the other tag of the same table is usable.
    QVERIFY(!built->tag("jmeno")->hasError());
    QCOMPARE(orderOf(*built->tag("jmeno")), (QList<int>{2, 1}));
}

void TestTagBuilds::writingWaitsForTheBuilds()
{
    const QString path = m_dir->filePath("hledat.dbf");
    std::vector<fixture::Row> rows;
    for (const fixture::Row& row : scrambledRows(30000)) {
        // The indexes below are positions in resultTableFields(), so a change to that list must be
        // followed here. A NULL name is replaced by a text.
        fixture::Row hit(engine::resultTableFields().size(), fixture::Cell(std::string()));
        hit[2] = row[0] ? row[0] : fixture::Cell(std::string("Bez jména"));
        hit[4] = row[1];
        hit[5] = fixture::null;
        hit[8] = std::string("1");
        rows.push_back(hit);
    }
    QVERIFY(fixture::writeTable(path, engine::resultTableFields(), rows));
    std::string error;
    // The second round holds one of the three threads throughout zap() and append(), so neither
    // may wait for the whole pool to fall idle, or the round would hang.
    for (const bool blocked : {false, true}) {
        Workspace workspace(3);
        WorkArea* hledat = workspace.open(10, "hledat", path.toStdString(), DbfTable::Mode::ExclusiveWrite,
                                          engine::tagsFor("hledat"), &error);
        QVERIFY2(hledat, error.c_str());
        std::unique_ptr<Blocker> blocker;
        if (blocked)
            blocker = std::make_unique<Blocker>(workspace.builders(), 1);
        // Naming a tag does not limit the builds to it: after the later call with "jmeno" all four
        // tags are waited for.
        workspace.buildTagsAhead(*hledat, "reg_cis");
        // A new search empties and refills the table while the last one's tags are being built.
        QVERIFY2(workspace.zap(*hledat, &error), error.c_str());
        DbfTable& table = hledat->table();
        std::string record = table.blankRecord();
        QVERIFY(table.setField(record, table.fieldIndex("jmeno"), engine::Value::of("Bém"), &error));
        QVERIFY(table.setField(record, table.fieldIndex("reg_cis"), engine::Value::of("7"), &error));
        QVERIFY2(workspace.append(*hledat, {record, record}, &error), error.c_str());
        if (blocker)
            blocker->release();
        workspace.buildTagsAhead(*hledat, "jmeno");
        QVERIFY(waitUntilReady(*hledat, {"jmeno", "kr_jmeno", "dat_nar", "reg_cis"}));
        // A tag left over from the old contents would show their number of rows instead of the two
        // appended.
        for (const char* tag : {"jmeno", "kr_jmeno", "dat_nar", "reg_cis"})
            QCOMPARE(hledat->tag(tag)->size(), 2u);
        // The lower-case "bé" finds "Bém", and of two equal records the one with the lower number
        // comes first.
        QVERIFY(hledat->seek("bé", "jmeno"));
        QCOMPARE(hledat->recno(), 1u);
    }
}

void TestTagBuilds::closingDropsTheBuildsNotStarted()
{
    const QString first = writeRegister("dodatky", 3000);
    const QString second = writeRegister("vkr", 3000);
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    std::string error;
    Workspace workspace(2);
    QVERIFY(workspace.open(7, "dodatky", first.toStdString(), DbfTable::Mode::ReadOnly, engine::tagsFor("dodatky"), &error));
    QVERIFY(workspace.open(8, "vkr", second.toStdString(), DbfTable::Mode::ReadOnly, engine::tagsFor("vkr"), &error));
    Blocker blocker(workspace.builders(), 1);   // one thread builds, the other waits
    workspace.buildTagsAhead();
    QElapsedTimer clock;
    clock.start();
    // The blocker is released only afterwards, so closing must not wait for the thread it holds.
    workspace.closeAll();   // waits for the build that has started, drops the rest
    QVERIFY(workspace.areas().empty());
    blocker.release();
    // The work area is opened again in the same place: nothing of the dropped builds reaches it.
    WorkArea* again = workspace.open(7, "dodatky", first.toStdString(), DbfTable::Mode::ReadOnly, engine::tagsFor("dodatky"), &error);
    QVERIFY(again);
    // Area 7 had builds queued before it was closed; the new one starts without any tag.
    QVERIFY(!again->tagReady("jmeno"));
    workspace.buildTagsAhead();
    QVERIFY(waitUntilReady(*again, {"jmeno", "reg_cis"}));
    // All 3000 records are in the tag, those with NULL or blank names included.
    QCOMPARE(again->tag("jmeno")->size(), 3000u);
    // The clock has run since before closeAll(), so this bounds closing, reopening and rebuilding
    // together.
    QVERIFY(clock.elapsed() < 10000);
}

void TestTagBuilds::eachThreadHasACollatorOfItsOwn()
{
    const std::vector<std::string> texts = {"Chalupa", "Cibulka", "Čermák", "Ťápal", "Tuček", "Ďurica",
                                            "Ňachaj", "Řezníček", "Žák", "adam", "Adam", "ÁDAM"};
    const engine::Collation& mine = engine::Collation::czech();
    std::vector<std::string> expected;
    // Keys made on this thread are the measure for those of the others.
    for (const std::string& text : texts)
        expected.push_back(mine.sortKey(text));

    constexpr int threads = 4;
    std::latch allStarted(threads);   // all alive at once, so that no two share a thread's storage
    std::vector<std::future<std::pair<const engine::Collation*, bool>>> others;
    for (int i = 0; i < threads; ++i) {
        // The launch policy is needed: a deferred task would run inside get() on this thread and
        // wait at the latch for ever. The captured locals outlive the tasks, because the futures
        // are declared last and their destructors wait.
        others.push_back(std::async(std::launch::async, [&] {
            const engine::Collation& own = engine::Collation::czech();
            allStarted.arrive_and_wait();
            bool same = own.isValid();
            // 2000 rounds over 12 texts make 24,000 keys per thread, so that the threads overlap
            // in their work.
            for (int round = 0; round < 2000; ++round)
                for (std::size_t k = 0; k < texts.size(); ++k)
                    same = same && own.sortKey(texts[k]) == expected[k];
            // Only the address is handed back. It is compared and never followed, as the collator
            // may be gone with its thread.
            return std::make_pair(&own, same);
        }));
    }
    // Starting with this thread's own collator makes sharing with the main thread a failure as
    // well.
    std::vector<const engine::Collation*> seen{&mine};
    for (auto& other : others) {
        const auto [collation, same] = other.get();
        QVERIFY(same);
        QVERIFY(std::find(seen.begin(), seen.end(), collation) == seen.end());
        seen.push_back(collation);
    }
    QCOMPARE(&engine::Collation::czech(), &mine);   // (the others are gone with their threads)
}

void TestTagBuilds::aChangeFoundBeforeTheObserverIsToldToIt()
{
    // A read on a builder thread may find a table changed before the frame listens.
    const QString path = writeRegister("dodatky", 500);
    QVERIFY(!path.isEmpty());
    std::string error;
    Workspace workspace(1);
    WorkArea* area = workspace.open(7, "dodatky", path.toStdString(), DbfTable::Mode::ReadOnly, engine::tagsFor("dodatky"), &error);
    QVERIFY(area);
    QFile file(path);
    QVERIFY(file.resize(file.size() / 2));
    // Record 1 lies in the half that is left, so the fault is not for want of its own bytes. No
    // observer is set yet.
    QVERIFY(!area->table().value(1, 0).fault.empty());
    QStringList told;
    workspace.setChangeObserver([&](const std::string& message) { told << QString::fromStdString(message); });
    // The message has arrived by the time setChangeObserver() returns, with no further read.
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].contains("dodatky.dbf"), qPrintable(told[0]));
    // Later reads still report the fault in their result, but the observer is not told again.
    QVERIFY(!area->table().value(2, 0).fault.empty());
    QCOMPARE(told.size(), 1);   // once
}

// Runs without a GUI application, so no display is needed. The moc output is included below
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestTagBuilds)
#include "test_tagbuilds.moc"
