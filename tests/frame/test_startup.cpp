// The start-up from first to last step, in a few whole runs: the result table, the splash
// window and the wait message, the tables, the main window, the loop and the end; and the
// starts that must fail without writing anything.
#include "FrameFixture.h"

#include "app/AppModules.h"
#include "engine/Schema.h"
#include "engine/WorkArea.h"
#include "frame/MainContext.h"
#include "frame/MainMenu.h"
#include "frame/MainWindow.h"
#include "frame/SplashWindow.h"
#include "frame/Startup.h"
#include "platform/MessageBox.h"
#include "platform/WaitMessage.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using frame::Startup;

namespace {
// What could be observed at the moment a stage was reported. It is recorded inside the observer
// because the splash and the wait message no longer stand once start() has returned. "at" is in
// milliseconds on the test's clock.
struct Seen {
    Startup::Stage stage;
    qint64 at;
    bool splashVisible;
    bool waitVisible;
    bool mainExists;
};

bool visibleWindowTitled(const QString& title)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle() == title)
            return true;
    return false;
}
} // namespace

namespace {

// A start that should fail must not hang the test when it succeeds: its event loop is ended
// after ten seconds, and the exit code 0 then fails the check.
int runBounded(frame::Startup& startup)
{
    // A local timer, so it is gone when run() returns and can't end an event loop that a test runs
    // later.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(0); });
    guard.start(10000);
    return startup.run();
}

} // namespace

// Tests begin with an empty folder and fill it themselves through writeDataFolder, or leave it
// empty where the start has to fail. Messages are collected in m_messages, so a test can check
// their number, icon and text.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstRunAndLaterRun();
    void splashThenWaitThenMainWindow();
    void keyEndsTheWait();
    void tagsAreReadyWhenTheMainWindowShows();
    void missingContainerWritesNothing();
    void missingStartDirectoryEndsTheStart();
    void brokenTableEndsTheStart_data();
    void brokenTableEndsTheStart();
    void secondCopyIsRefused();

private:
    std::unique_ptr<Startup> quickStartup();
    std::unique_ptr<QTemporaryDir> m_dir;
    QList<platform::Message> m_messages;
    QString root() const { return m_dir->path(); }
};

void TestStartup::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_messages.clear();
    // The hook captures this, so cleanup() has to take it out again before the object goes.
    platform::setMessageHook([this](const platform::Message& message) { m_messages << message; });
}

void TestStartup::cleanup()
{
    platform::setMessageHook({});
    m_dir.reset();
}

// Durations of 1 ms keep the splash and wait stages in the run but make them cost next to nothing.
// Tests that measure or interrupt the stages build their own Startup.
std::unique_ptr<Startup> TestStartup::quickStartup()
{
    auto startup = std::make_unique<Startup>(app::registerModules, root());
    startup->setSplashDuration(1);
    startup->setWaitDuration(1);
    return startup;
}

void TestStartup::firstRunAndLaterRun()
{
    std::string error;
    // The second argument decides where the result table comes from: with true it is created from
    // a template, with false, as in splashThenWaitThenMainWindow, it is built in.
    QVERIFY(fixture::writeDataFolder(root(), true, &error));
    const QString hledat = root() + "/data/hledat.dbf";
    // Makes sure that the file found after start() was created by it and did not come with the
    // fixture.
    QVERIFY(!QFile::exists(hledat));
    QByteArray afterFirstRun;
    {
        // The block destroys this Startup before the next one is made. With the first still alive,
        // the later run would be refused as a second copy.
        auto startup = quickStartup();
        QVERIFY(startup->start());
        QCOMPARE(startup->resultTableCreated(), frame::DataFolder::Created::FromTemplate);
        QVERIFY(QFile::exists(hledat));

        engine::Workspace& workspace = startup->workspace();
        QCOMPARE(workspace.areas().size(), std::size_t(11));
        // The start leaves each table in stored order, shown by an empty order name, and on its
        // first record.
        for (engine::WorkArea* area : workspace.areas()) {
            QCOMPARE(area->order(), std::string());
            QCOMPARE(area->recno(), 1u);
        }
        QCOMPARE(workspace.area("hledat")->recordCount(), 1u);   // the template's record came along

        frame::MainWindow* main = startup->mainWindow();
        QVERIFY(main && main->isVisible());
        QVERIFY(main->isMaximized());
        QCOMPARE(main->windowTitle(), QString("Mirtak"));
        QTRY_VERIFY(main->oToolbar());

        // "Zavřít" with only the main window open ends the loop.
        QTimer::singleShot(0, main, [main] { main->menu().action("Zavřít")->trigger(); });
        QCOMPARE(startup->exec(), 0);
        // By the time exec() returns, the main window is gone and the tables are closed, although
        // the Startup object still lives. The file is read after that, so its bytes are final.
        QCOMPARE(startup->mainWindow(), nullptr);
        QVERIFY(startup->workspace().areas().empty());
        QFile file(hledat);
        QVERIFY(file.open(QIODevice::ReadOnly));
        afterFirstRun = file.readAll();
    }
    {
        auto startup = quickStartup();
        QVERIFY(startup->start());
        QCOMPARE(startup->resultTableCreated(), frame::DataFolder::Created::No);
        // Closing the main window by its title bar ends the loop too.
        frame::MainWindow* main = startup->mainWindow();
        QTimer::singleShot(0, main, [main] { main->close(); });
        QCOMPARE(startup->exec(), 0);
    }
    QFile file(hledat);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The later run has to leave the result table byte for byte as it was, which shows it was
    // neither created again nor rewritten.
    QCOMPARE(file.readAll(), afterFirstRun);
    QVERIFY(m_messages.isEmpty());
}

void TestStartup::splashThenWaitThenMainWindow()
{
    std::string error;
    QVERIFY(fixture::writeDataFolder(root(), false, &error));
    Startup startup(app::registerModules, root());
    startup.setSplashDuration(300);
    startup.setWaitDuration(200);
    QList<Seen> seen;
    QElapsedTimer clock;
    // A QPointer turns null when its widget is deleted, which lets the test see that the splash
    // window was destroyed and not merely hidden.
    QPointer<QWidget> splash;
    // Has to be set before start(), which reports the first two stages while it runs. The casts
    // below depend on the stage: the window passed is the splash at Splash and the wait message at
    // Waiting.
    startup.setObserver([&](Startup::Stage stage, QWidget* window) {
        if (stage == Startup::Stage::Splash) {
            splash = window;
            QCOMPARE(window->windowTitle(), QString("Splash"));
            QCOMPARE(window->objectName(), QString("Form1"));
            QVERIFY(window->isModal());
            QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
            QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
            QCOMPARE(static_cast<frame::SplashWindow*>(window)->durationMs(), 300);
            // Esc does not close it: it has no key handling of its own.
            QTest::keyClick(window, Qt::Key_Escape);
        }
        if (stage == Startup::Stage::Waiting)
            QCOMPARE(static_cast<platform::WaitMessage*>(window)->text(), QString("Načítá se..."));
        seen << Seen{stage, clock.elapsed(), visibleWindowTitled("Splash"), visibleWindowTitled("Načítá se..."),
                     startup.mainWindow() != nullptr};
    });
    clock.start();
    QVERIFY(startup.start());
    // Taken straight after start() returns, so that the time since the Waiting stage covers the
    // whole wait.
    const qint64 started = clock.elapsed();
    QCOMPARE(startup.resultTableCreated(), frame::DataFolder::Created::BuiltIn);

    // start() reports two stages; Running is added during exec(), which is why the size is checked
    // again as 3 at the end.
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[0].stage, Startup::Stage::Splash);
    QVERIFY(seen[0].splashVisible);
    QVERIFY(!seen[0].waitVisible);
    QVERIFY(!seen[0].mainExists);
    QCOMPARE(seen[1].stage, Startup::Stage::Waiting);
    QVERIFY(!seen[1].splashVisible);   // never shown together
    QVERIFY(seen[1].waitVisible);
    QVERIFY(!seen[1].mainExists);
    // The limits lie 10 ms under the set 300 and 200 ms to allow for timer accuracy. The first one
    // also shows that the Esc sent to the splash did not cut it short.
    QVERIFY(seen[1].at - seen[0].at >= 290);   // the splash closed by itself after its time
    QVERIFY(started - seen[1].at >= 190);      // the wait message stood for its time
    QVERIFY(!splash);                          // and the splash window is gone

    frame::MainWindow* main = startup.mainWindow();
    QTimer::singleShot(0, main, [main] { main->close(); });
    QCOMPARE(startup.exec(), 0);
    QCOMPARE(seen.size(), 3);
    QCOMPARE(seen[2].stage, Startup::Stage::Running);
    QVERIFY(seen[2].mainExists);
    // A splash window whose duration nobody has set keeps its default.
    QCOMPARE(frame::SplashWindow().durationMs(), 3000);
}

void TestStartup::keyEndsTheWait()
{
    std::string error;
    QVERIFY(fixture::writeDataFolder(root(), true, &error));
    Startup startup(app::registerModules, root());
    startup.setSplashDuration(1);
    // Twice the limit checked below, so the test can pass only if the key, and not the timeout,
    // ends the wait.
    startup.setWaitDuration(20000);
    startup.setObserver([](Startup::Stage stage, QWidget* window) {
        if (stage == Startup::Stage::Waiting)
            QTest::keyClick(window, Qt::Key_Space);
    });
    QElapsedTimer clock;
    clock.start();
    QVERIFY(startup.start());
    QVERIFY(clock.elapsed() < 10000);
    QVERIFY(startup.mainWindow());
}

void TestStartup::tagsAreReadyWhenTheMainWindowShows()
{
    std::string error;
    QVERIFY(fixture::writeDataFolder(root(), true, &error));
    Startup startup(app::registerModules, root());
    startup.setSplashDuration(300);
    startup.setWaitDuration(200);
    QVERIFY(startup.start());
    QCOMPARE(startup.workspace().areas().size(), std::size_t(11));
    int tags = 0;
    for (engine::WorkArea* area : startup.workspace().areas()) {
        for (const engine::TagSpec& spec : engine::tagsFor(area->alias())) {
            // The message joins alias and tag name with a dot, so a failure says which tag was not
            // ready.
            QVERIFY2(area->tagReady(spec.name), qPrintable(QString::fromStdString(area->alias() + "." + spec.name)));
            ++tags;
        }
        // Still in stored order on the first record, as the start leaves every table.
        QCOMPARE(area->order(), std::string());
        // An empty table has no first record, so its record number is 0 and not 1.
        QCOMPARE(area->recno(), area->recordCount() > 0 ? 1u : 0u);
    }
    // 20 tags in all. Without this count, the loop above would also pass if tagsFor returned
    // nothing.
    QCOMPARE(tags, 8 * 2 + 4);
    // Nothing that the start does meanwhile selects a table or leaves a window behind.
    QCOMPARE(startup.workspace().selected(), nullptr);
    // Compares by class name, so the register window's header is not needed here; inherits() also
    // matches derived classes.
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY2(!widget->inherits("registers::RegisterWindow"), qPrintable(widget->windowTitle()));
    frame::MainWindow* main = startup.mainWindow();
    QTimer::singleShot(0, main, [main] { main->close(); });
    QCOMPARE(startup.exec(), 0);
}

void TestStartup::missingContainerWritesNothing()
{
    bool splashShown = false;
    Startup startup(app::registerModules, root());
    // The observer sets the flag at any stage, so the check at the end shows that the start failed
    // before its first one.
    startup.setObserver([&](Startup::Stage, QWidget*) { splashShown = true; });
    QVERIFY(runBounded(startup) != 0);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].icon, 16);
    QVERIFY2(m_messages[0].text.contains("mirtak.dbc"), qPrintable(m_messages[0].text));
    QVERIFY(m_messages[0].text.contains("nebyla nalezena"));
    QVERIFY(fixture::snapshot(root()).isEmpty());   // no data folder, no result table
    QVERIFY(!splashShown);
}

void TestStartup::missingStartDirectoryEndsTheStart()
{
    // The start works with a start directory, so the test notes the process's current one to show
    // that a failed start leaves it unchanged.
    const QString current = QDir::currentPath();
    Startup startup(app::registerModules, root() + "/chybi");
    QVERIFY(runBounded(startup) != 0);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].icon, 16);
    QVERIFY2(m_messages[0].text.contains(root() + "/chybi"), qPrintable(m_messages[0].text));
    QVERIFY2(m_messages[0].text.contains("nelze nastavit"), qPrintable(m_messages[0].text));
    QCOMPARE(QDir::currentPath(), current);
    QVERIFY(fixture::snapshot(root()).isEmpty());
}

// Every fault is tried on a first run and on a later one, because the result table does not exist
// yet in the one case and has to survive untouched in the other.
void TestStartup::brokenTableEndsTheStart_data()
{
    QTest::addColumn<bool>("laterRun");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("cutBy");   // bytes cut off the end; 0: the file is cut to 100 bytes
    QTest::addColumn<QString>("fault");

    const QString header = QString::fromUtf8("vkr.dbf: hlavička je kratší, než udává");
    const QString cut = QString::fromUtf8(": soubor je useknutý (vět podle hlavičky: ");
    QTest::newRow("header cut, first run") << false << "vkr.dbf" << 0 << header;
    QTest::newRow("header cut, later run") << true << "vkr.dbf" << 0 << header;
    // Five bytes off the end damage the last of three records, so the header still says 3 while 2
    // whole ones remain. The container rows leave the counts out and match only the beginning of
    // the message.
    QTest::newRow("records cut, first run") << false << "vkr.dbf" << 5 << "vkr.dbf" + cut + "3, celých vět v souboru: 2)";
    QTest::newRow("records cut, later run") << true << "vkr.dbf" << 5 << "vkr.dbf" + cut + "3, celých vět v souboru: 2)";
    QTest::newRow("container cut, first run") << false << "mirtak.dbc" << 5 << "mirtak.dbc" + cut;
    QTest::newRow("container cut, later run") << true << "mirtak.dbc" << 5 << "mirtak.dbc" + cut;
}

void TestStartup::brokenTableEndsTheStart()
{
    QFETCH(bool, laterRun);
    QFETCH(QString, file);
    QFETCH(int, cutBy);
    QFETCH(QString, fault);
    std::string error;
    QVERIFY(fixture::writeDataFolder(root(), true, &error));
    // A complete start creates the result table. The Startup is destroyed at the end of this
    // block, before the file is damaged and the next start begins.
    if (laterRun) {
        auto startup = quickStartup();
        QVERIFY(startup->start());
    }
    QFile damaged(root() + "/data/" + file);
    // ReadWrite keeps the contents on opening, where WriteOnly alone would empty the file before
    // it is resized.
    QVERIFY(damaged.open(QIODevice::ReadWrite));
    QVERIFY(damaged.resize(cutBy == 0 ? 100 : damaged.size() - cutBy));
    damaged.close();
    // Taken after the damage, so the comparison at the end covers just what the failing start does
    // to the folder.
    const QMap<QString, QByteArray> before = fixture::snapshot(root());

    auto startup = quickStartup();
    QVERIFY(runBounded(*startup) != 0);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].icon, 16);
    QVERIFY2(m_messages[0].text.contains(fault), qPrintable(m_messages[0].text));
    // The result table is there only if the earlier run made it: a failed first run must not
    // create one.
    QCOMPARE(QFile::exists(root() + "/data/hledat.dbf"), laterRun);
    QCOMPARE(startup->mainWindow(), nullptr);
    QVERIFY(startup->workspace().areas().empty());
    QCOMPARE(fixture::snapshot(root()), before);
}

void TestStartup::secondCopyIsRefused()
{
    std::string error;
    QVERIFY(fixture::writeDataFolder(root(), true, &error));
    auto first = quickStartup();
    QVERIFY(first->start());
    const QMap<QString, QByteArray> before = fixture::snapshot(root());

    {
        // The block ends the second copy before the folder is compared, so anything it wrote while
        // being destroyed would show as well.
        auto second = quickStartup();
        QVERIFY(runBounded(*second) != 0);
        QCOMPARE(second->mainWindow(), nullptr);
    }
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].icon, 16);
    QVERIFY2(m_messages[0].text.contains("už běží"), qPrintable(m_messages[0].text));
    QVERIFY(m_messages[0].text.contains("hledat.dbf"));
    QCOMPARE(fixture::snapshot(root()), before);

    // The first copy goes on as before.
    QCOMPARE(first->workspace().areas().size(), std::size_t(11));
    QVERIFY(first->mainWindow()->isVisible());
    frame::MainWindow* main = first->mainWindow();
    QTimer::singleShot(0, main, [main] { main->close(); });
    QCOMPARE(first->exec(), 0);
}

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
