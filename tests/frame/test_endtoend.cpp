// The road of one search through the running program, over a generated data folder: search,
// the count, the hits in their order, a hit opened in its register window on its record,
// "Zavřít" back to the same hit, and the same hits after a restart.
#include "app/AppModules.h"
#include "engine/Text.h"
#include "engine/WorkArea.h"
#include "frame/MainContext.h"
#include "frame/MainWindow.h"
#include "frame/Startup.h"
#include "platform/MessageBox.h"
#include "tools/sample/SampleData.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDir>
#include <QRadioButton>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void searchOpenHitAndReturn();
    void lastSearchAfterRestart();
    void everyListReturnsToItsHit_data();
    void everyListReturnsToItsHit();
    void listChangedUnderTheRunningProgram();
    void cleanup();

private:
    std::unique_ptr<frame::Startup> start(const QString& directory = {});
    QWidget* openWindow(const QString& module) const;

    QTemporaryDir m_dir;
    QList<platform::Message> m_messages;
};

void TestEndToEnd::initTestCase()
{
    QVERIFY(m_dir.isValid());
    std::string error;
    QVERIFY2(sample::generate((m_dir.path() + "/data").toStdString(), {0.05, 7}, &error), error.c_str());
    // The hook keeps a pointer to this object, which outlives every test of the run.
    platform::setMessageHook([this](const platform::Message& m) { m_messages.append(m); });
}

// Runs after each test function and each data row, so a check that exactly one message came counts
// the current test alone. m_hitCount is kept on purpose for the next test.
void TestEndToEnd::cleanup()
{
    m_messages.clear();
}

std::unique_ptr<frame::Startup> TestEndToEnd::start(const QString& directory)
{
    auto startup = std::make_unique<frame::Startup>(app::registerModules, directory.isEmpty() ? m_dir.path() : directory);
    startup->setSplashDuration(1);
    startup->setWaitDuration(1);
    if (!startup->start())
        return nullptr;
    return startup;
}

// Searches all widgets of the application by their "module" property, so it finds child windows
// and windows of their own alike. A closed window that still waits for deletion is not visible and
// does not count, which lets the tests use null as "closed".
QWidget* TestEndToEnd::openWindow(const QString& module) const
{
    for (QWidget* w : QApplication::allWidgets())
        if (w->property("module").toString() == module && w->isVisible())
            return w;
    return nullptr;
}

void TestEndToEnd::searchOpenHitAndReturn()
{
    auto startup = start();
    QVERIFY(startup);
    frame::MainContext& context = startup->mainWindow()->context();
    engine::Workspace& workspace = startup->workspace();

    // A name that the register tables surely hold: the first record of stb_os_az_rp.
    engine::WorkArea* persons = workspace.area("stb_os_az_rp");
    QVERIFY(persons);
    const QString name = QString::fromStdString(persons->field("jmeno").text);
    const QString key = name.left(4).toLower();

    QWidget* search = context.openModule("fullhledat");
    QVERIFY(search);
    // As typed: the key may hold Czech letters, which QTest::keyClicks cannot send.
    auto* keyBox = search->findChild<QLineEdit*>("Text1");
    keyBox->setText("  " + key + "  ");
    emit keyBox->textEdited(keyBox->text());
    auto* run = search->findChild<QAbstractButton*>("Command1");
    QVERIFY(run->isEnabled());
    run->click();
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].icon, 64);
    QCOMPARE(m_messages[0].title, QString("Hledání"));

    engine::WorkArea* hledat = workspace.area("hledat");
    const int hitCount = int(hledat->recordCount());
    QVERIFY(hitCount > 0);
    QCOMPARE(m_messages[0].text, QString("Nalezeno %1 záznamů").arg(hitCount));

    QWidget* results = nullptr;
    QTRY_VERIFY((results = openWindow("fullhledatres")) != nullptr);
    QVERIFY(!openWindow("fullhledat"));
    QCOMPARE(QString::fromStdString(hledat->order()), QString("jmeno"));
    QCOMPARE(results->findChild<QWidget*>("Label3")->property("text").toString(), key);

    // Go to a hit of stb_os_az_rp that is not the first hit, and open it.
    std::uint32_t row = 0;
    for (std::uint32_t p = 1; p < hledat->recordCount() && !row; ++p)
        if (engine::trimRight(workspace.area("hledat")->table().value(hledat->recnoAt(p), hledat->table().fieldIndex("calias")).text) == "STB_OS_AZ_RP")
            row = hledat->recnoAt(p);
    QVERIFY2(row, "the key should hit stb_os_az_rp at least once after the first hit");
    hledat->goRecord(row);
    const std::uint32_t veta = std::uint32_t(std::stoul(hledat->field("veta").text));
    results->findChild<QAbstractButton*>("Command2")->click();

    QWidget* registerWindow = nullptr;
    QTRY_VERIFY((registerWindow = openWindow("rposstb")) != nullptr);
    QVERIFY(!openWindow("fullhledatres"));
    QCOMPARE(persons->recno(), veta);
    QCOMPARE(registerWindow->property("Tag").toString(), QString::number(row));

    // Browse elsewhere, then "Zavřít" returns to the same hit.
    persons->goTop();
    registerWindow->findChild<QAbstractButton*>("Command1")->click();
    QTRY_VERIFY((results = openWindow("fullhledatres")) != nullptr);
    QVERIFY(!openWindow("rposstb"));
    QCOMPARE(hledat->recno(), row);
    startup->mainWindow()->close();
}

void TestEndToEnd::lastSearchAfterRestart()
{
    // A search of its own, by the beginning of the last name of stb_os_az_rp, in one run ...
    int hitCount = 0;
    QString key;
    {
        auto startup = start();
        QVERIFY(startup);
        engine::WorkArea* persons = startup->workspace().area("stb_os_az_rp");
        QVERIFY(persons);
        persons->goBottom();
        key = QString::fromStdString(persons->field("jmeno").text).left(3).toLower();
        QWidget* search = startup->mainWindow()->context().openModule("fullhledat");
        QVERIFY(search);
        auto* keyBox = search->findChild<QLineEdit*>("Text1");
        keyBox->setText(key);
        emit keyBox->textEdited(keyBox->text());
        search->findChild<QAbstractButton*>("Command1")->click();
        QTRY_VERIFY(openWindow("fullhledatres") != nullptr);
        hitCount = int(startup->workspace().area("hledat")->recordCount());
        QVERIFY(hitCount > 0);
        startup->mainWindow()->close();
    }

    // ... is the last search of the next one.
    auto startup = start();
    QVERIFY(startup);
    engine::WorkArea* hledat = startup->workspace().area("hledat");
    QCOMPARE(int(hledat->recordCount()), hitCount);

    // "Poslední vyhledávání": the stored hits from the first one in the order of their kind.
    QWidget* results = startup->mainWindow()->context().openModule("fullhledatres");
    QVERIFY(results);
    QCOMPARE(QString::fromStdString(hledat->order()), QString("jmeno"));
    QCOMPARE(hledat->recno(), hledat->recnoAt(0));
    QCOMPARE(results->findChild<QWidget*>("Label5")->property("text").toString(),
             QString("%1").arg(hitCount, 10));
    QCOMPARE(results->findChild<QWidget*>("Label3")->property("text").toString(), key);
    startup->mainWindow()->close();
}

// The field with the number differs from list to list, and the window's module may or may not be
// named after its table, so each row gives all three.
void TestEndToEnd::everyListReturnsToItsHit_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("numberField");
    QTest::addColumn<QString>("module");
    QTest::newRow("stb_os_az_rp") << "stb_os_az_rp" << "reg_cis" << "rposstb";
    QTest::newRow("stb_os_az_ap") << "stb_os_az_ap" << "arch_cis" << "aposstb";
    QTest::newRow("stb_ob_rp") << "stb_ob_rp" << "reg_cis" << "rpobstb";
    QTest::newRow("stb_ob_ap") << "stb_ob_ap" << "arch_cis" << "apobstb";
    QTest::newRow("i_spravasnb_os") << "i_spravasnb_os" << "cislo_sv" << "ossnb";
    QTest::newRow("i_spravasnb_ob") << "i_spravasnb_ob" << "cis_sv" << "obsnb";
    QTest::newRow("dodatky") << "dodatky" << "reg_cis" << "dodatky";
    QTest::newRow("vkr") << "vkr" << "reg_cis" << "vkr";
}

// A hit of every list opens its own window on its record, and "Zavřít" brings back that hit.
void TestEndToEnd::everyListReturnsToItsHit()
{
    QFETCH(QString, table);
    QFETCH(QString, numberField);
    QFETCH(QString, module);
    auto startup = start();
    QVERIFY(startup);
    frame::MainContext& context = startup->mainWindow()->context();
    engine::Workspace& workspace = startup->workspace();
    engine::WorkArea* list = workspace.area(table.toStdString());
    QVERIFY(list);
    // The last record's number, searched by the number kind.
    list->goBottom();
    const std::uint32_t target = list->recno();
    const QString number = QString::fromStdString(engine::trimBlanks(list->field(numberField.toStdString()).text));
    QVERIFY(!number.isEmpty());

    QWidget* search = context.openModule("fullhledat");
    QVERIFY(search);
    search->findChild<QRadioButton*>("Option4")->click();
    auto* keyBox = search->findChild<QLineEdit*>("Text1");
    keyBox->setText(number);
    emit keyBox->textEdited(keyBox->text());
    search->findChild<QAbstractButton*>("Command1")->click();
    QWidget* results = nullptr;
    QTRY_VERIFY((results = openWindow("fullhledatres")) != nullptr);

    engine::WorkArea* hledat = workspace.area("hledat");
    // Reading the table by record number leaves hledat where it stands and does not depend on its
    // order.
    const engine::DbfTable& hits = hledat->table();
    std::uint32_t row = 0;
    // The number may also hit other records or lists, so both the alias and the record number must
    // match. The alias is stored in capitals, hence toLower before the comparison.
    for (std::uint32_t r = 1; r <= hits.recordCount() && !row; ++r)
        if (engine::toLower(engine::trimRight(hits.value(r, hits.fieldIndex("calias")).text)) == table.toStdString()
            && hits.value(r, hits.fieldIndex("veta")).text == std::to_string(target))
            row = r;
    QVERIFY2(row, "the number finds its own record");
    hledat->goRecord(row);
    results->findChild<QAbstractButton*>("Command2")->click();

    QWidget* registerWindow = nullptr;
    QTRY_VERIFY((registerWindow = openWindow(module)) != nullptr);
    QCOMPARE(list->recno(), target);
    list->goTop();
    registerWindow->findChild<QAbstractButton*>("Command1")->click();
    QTRY_VERIFY(openWindow("fullhledatres") != nullptr);
    QVERIFY(!openWindow(module));
    QCOMPARE(hledat->recno(), row);
    startup->mainWindow()->close();
}

// Another program shortens a list while its window is open: the window's next read says so in a
// message box that names the file, and shows none of the file's records.
void TestEndToEnd::listChangedUnderTheRunningProgram()
{
    QTemporaryDir copy;
    QVERIFY(QDir().mkpath(copy.filePath("data")));
    const QDir source(m_dir.filePath("data"));
    for (const QString& file : source.entryList(QDir::Files))
        QVERIFY(QFile::copy(source.filePath(file), copy.filePath("data/" + file)));
    auto startup = start(copy.path());
    QVERIFY(startup);
    QWidget* window = startup->mainWindow()->context().openModule("rposstb");
    QVERIFY(window);
    auto* grid = window->findChild<QAbstractItemView*>("Grid1");
    QVERIFY(grid);
    QTRY_VERIFY(grid->isVisible());
    QVERIFY(!grid->model()->index(0, 0).data().toString().isEmpty());
    QVERIFY(m_messages.isEmpty());

    const QString file = copy.filePath("data/stb_os_az_rp.dbf");
    QVERIFY(QFile::resize(file, QFileInfo(file).size() / 3));
    QTest::qWait(20);
    grid->viewport()->repaint();
    QTRY_COMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].icon, 16);
    QVERIFY2(m_messages[0].text.startsWith("Soubor " + file + ": soubor se změnil"), qPrintable(m_messages[0].text));
    for (int row = 0; row < 3; ++row)
        QCOMPARE(grid->model()->index(row, 0).data().toString(), QString());

    // Moving and reading on says nothing more; the other lists read as before.
    QTest::keyClick(grid, Qt::Key_End);
    grid->viewport()->repaint();
    QTest::qWait(20);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(!startup->workspace().area("vkr")->field("jmeno").text.empty());
    startup->mainWindow()->close();
}

// Qt Test runs the private slots in the order of their declaration, on which the shared m_hitCount
// relies.
QTEST_MAIN(TestEndToEnd)
#include "test_endtoend.moc"
