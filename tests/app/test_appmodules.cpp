// The windows the frame opens by name are the ones the program registers: every list window of
// the chooser, the windows of the menu and the toolbar, and the legend of the register windows.
#include "app/AppModules.h"
#include "engine/WorkArea.h"
#include "frame/MainContext.h"
#include "frame/MainWindow.h"
#include "frame/RegisterChooser.h"
#include "registers/RegisterModules.h"

#include <QTemporaryDir>
#include <QtTest>

// Checks that names used to open windows are names that app::registerModules puts into a
// ModuleRegistry. The data function supplies one module name per row, and the test of the same
// name fills a fresh registry for each row, so no row leans on another. The other two tests take
// no data: one compares two mappings from code to name, the other searches the registry of a newly
// built MainWindow.
class TestAppModules : public QObject {
    Q_OBJECT
private slots:
    void everyOpenedModuleIsRegistered_data();
    void everyOpenedModuleIsRegistered();
    void chooserCodesNameTheRegisterWindows();
    void theFrameRegistersNothingItself();
};

void TestAppModules::everyOpenedModuleIsRegistered_data()
{
    QTest::addColumn<QString>("module");
    for (int code = 1; code <= 9; ++code)
        QTest::addRow("code %d", code) << frame::RegisterChooser::moduleFor(code);
    for (const char* module : {"fullhledat", "fullhledatres", "informace", "infodata", "cutv", "hlp", "oprogramu",
                               "zkratkymirtak"})
        QTest::newRow(module) << QString(module);
}

void TestAppModules::everyOpenedModuleIsRegistered()
{
    QFETCH(QString, module);
    frame::ModuleRegistry registry;
    app::registerModules(registry);
    QVERIFY(!module.isEmpty());
    QVERIFY2(registry.find(module), qPrintable(module));
}

void TestAppModules::chooserCodesNameTheRegisterWindows()
{
    // Codes -1, 0 and 10 lie outside the chooser's 1 ... 9; both mappings must agree on them too.
    for (int code = -1; code <= 10; ++code)
        QCOMPARE(frame::RegisterChooser::moduleFor(code), registers::moduleForRegisterCode(code));
}

void TestAppModules::theFrameRegistersNothingItself()
{
    QTemporaryDir dir;
    engine::Workspace workspace;
    frame::MainWindow main(workspace, frame::RuntimeSettings::forStartDirectory(dir.path()));
    QVERIFY(!main.context().registry().find("rposstb"));
    QVERIFY(!main.context().registry().find("fullhledat"));
    QVERIFY(!main.context().registry().find("zkratkymirtak"));
}

// A MainWindow is built above, so a GUI application object is needed.
QTEST_MAIN(TestAppModules)
#include "test_appmodules.moc"
