/*
 * Builds the information windows through the module registry and checks the wording of the help
 * and about texts. The window test is driven by a table: a module name goes to the registry, the
 * factory found there makes a window from the shared context, and the window's name, caption and
 * flags are compared with the row. The text tests call the info functions directly, and the help
 * text is also put in a TextWindow to see that typing leaves it unchanged.
 */
#include "support/RecordingContext.h"

#include "info/InfoModules.h"
#include "info/HelpText.h"
#include "info/TextWindow.h"

#include <QPlainTextEdit>
#include <QTest>

#include <memory>

class TestInfoModules : public QObject {
    Q_OBJECT
private slots:
    void modules_data();
    void modules();
    void helpCoversMenuToolbarKeysAndSearch();
    void aboutNamesVersionAndLibraries();

private:
    testsupport::RecordingContext m_context;
};

void TestInfoModules::modules_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("toolWindow");
    QTest::newRow("legend") << "zkratkymirtak" << "Form1zk" << "Seznam zkratek" << true;
    QTest::newRow("unit codes") << "cutv" << "Form1cu" << "Číselník útvarů" << true;
    // Four rows share the object name "Form1", so for them it is the caption that tells the
    // windows apart.
    QTest::newRow("information") << "informace" << "Form1" << "Info" << false;
    QTest::newRow("help") << "hlp" << "Form1" << "Nápověda" << false;
    QTest::newRow("database information") << "infodata" << "Form1" << "Informace o databázích" << false;
    QTest::newRow("about") << "oprogramu" << "Form1" << "O programu" << false;
}

void TestInfoModules::modules()
{
    QFETCH(QString, module);
    QFETCH(QString, windowName);
    QFETCH(QString, caption);
    QFETCH(bool, toolWindow);
    frame::ModuleRegistry registry;
    info::registerModules(registry);
    const frame::ModuleFactory* factory = registry.find(module);
    QVERIFY(factory);
    // The factory hands back a raw pointer. The unique_ptr frees the window at the end of the row,
    // also when a check below returns early.
    std::unique_ptr<QWidget> window((*factory)(m_context, {}));
    QVERIFY(window);
    QCOMPARE(window->objectName(), windowName);
    QCOMPARE(window->windowTitle(), caption);
    // Qt::Tool shares bits with Qt::Window, so a plain bit test would also accept an ordinary
    // window. windowType() has to equal it exactly.
    QCOMPARE(window->windowType() == Qt::Tool, toolWindow);
    QCOMPARE(bool(window->windowFlags() & Qt::WindowStaysOnTopHint), toolWindow);
    QVERIFY(window->objectName().toLower().startsWith(QStringLiteral("form1")));
}

void TestInfoModules::helpCoversMenuToolbarKeysAndSearch()
{
    const QString help = info::helpText();
    for (const char* word : {"Procházet Mirtak", "Ve všech seznamech", "Poslední vyhledávání", "Panel nástrojů", "Šipka nahoru",
                             "Šipka dolů", "Home", "End", "PgUp", "PgDn", "Písmenová lišta", "Řadit podle", "Hledat",
                             "Přejít na záznam v příslušné databázi", "Zavřít", "Dokumentace"})
        QVERIFY2(help.contains(QString::fromUtf8(word), Qt::CaseInsensitive), word);

    info::TextWindow window(QStringLiteral("Nápověda"), help, QSize(400, 300));
    auto* edit = window.findChild<QPlainTextEdit*>(QStringLiteral("Edit1"));
    QVERIFY(edit);
    QVERIFY(edit->isReadOnly());
    // This is the baseline for the typing below: the same comparison after "abc" can then fail
    // only through the keys.
    QCOMPARE(edit->toPlainText(), help);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("abc"));
    QCOMPARE(edit->toPlainText(), help);
}

void TestInfoModules::aboutNamesVersionAndLibraries()
{
    const QString about = info::aboutText();
    // With the line break in the prefix, the first line must be the bare name and nothing more.
    QVERIFY(about.startsWith(QStringLiteral("Mirtak\n")));
    QVERIFY(about.contains(QStringLiteral("0.1.0")));
    QVERIFY(about.contains(QStringLiteral("Qt 6")));
    QVERIFY(about.contains(QStringLiteral("LGPL v3")));
    QVERIFY(about.contains(QStringLiteral("ICU")));
    QVERIFY(about.contains(QStringLiteral("Unicode License")));
    QVERIFY(!about.contains(QStringLiteral("SQLite")));   // only a benchmark uses it
}

QTEST_MAIN(TestInfoModules)
#include "test_infomodules.moc"
