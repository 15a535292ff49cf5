// The find dialog hledatsvazek as the reader drives it.
#include "RegisterTestSupport.h"
#include "platform/MessageBox.h"
#include "registers/FindDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace registers;

// Each test places the record pointer of a work area, opens the dialog on that area with openOn(),
// types and clicks, and then checks three things: the record and order the area is left with, the
// messages caught by the hook, and how the dialog closed.
class TestFindDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void atOpening();
    void captionsPerTable_data();
    void captionsPerTable();
    void enablingHledat_data();
    void enablingHledat();
    void optionReturnsTheFocus();
    void enterFindsByName();
    void enterWhileDisabledDoesNothing();
    void notFoundReturnsToTheRecord();
    void numberOption();
    void backAndEscapeMoveNothing();

private:
    FindDialog* openOn(const std::string& table);
    // The three finders look in the current m_dialog, so openOn() must have run before them.
    QLineEdit* text() const { return m_dialog->findChild<QLineEdit*>("Text1"); }
    QPushButton* command(const char* name) const { return m_dialog->findChild<QPushButton*>(name); }
    QRadioButton* option(const char* name) const { return m_dialog->findChild<QRadioButton*>(name); }
    // On the indicator: a stretched option does not take a click far right of its caption.
    void click(QRadioButton* option) { QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2)); }

    // Holds the work areas that the dialog refers to, so it must outlive the dialog.
    std::unique_ptr<regtest::Fixture> m_fixture;
    // A QPointer turns null when the dialog is deleted, so deleting through it again in openOn()
    // or cleanup() does nothing.
    QPointer<FindDialog> m_dialog;
    std::vector<platform::Message> m_messages;
};

void TestFindDialog::init()
{
    m_messages.clear();
    // The hook keeps a copy of each message for the tests to compare. It captures this, so
    // cleanup() has to take it out again.
    platform::setMessageHook([this](const platform::Message& message) { m_messages.push_back(message); });
    m_fixture = std::make_unique<regtest::Fixture>();
    // These five tables keep their number in reg_cis, the default of persons(); the three below
    // name their own field.
    for (const char* table : {"stb_os_az_rp", "stb_ob_ap", "dodatky", "vkr", "stb_ob_rp"})
        QVERIFY2(m_fixture->addTable(table, regtest::persons(20)), m_fixture->error().c_str());
    QVERIFY2(m_fixture->addTable("stb_os_az_ap", regtest::persons(20, "arch_cis")), m_fixture->error().c_str());
    QVERIFY2(m_fixture->addTable("i_spravasnb_os", regtest::persons(20, "cislo_sv")), m_fixture->error().c_str());
    QVERIFY2(m_fixture->addTable("i_spravasnb_ob", regtest::persons(20, "cis_sv")), m_fixture->error().c_str());
}

void TestFindDialog::cleanup()
{
    // The dialog goes before the fixture because it works on one of the fixture's areas.
    delete m_dialog.data();
    m_fixture.reset();
    platform::setMessageHook({});
}

// Replaces the dialog of an earlier call, so a test can open twice in a row; the area keeps its
// record between the two. Returns nullptr when the window does not become active, which lets the
// callers stop with QVERIFY, as focus and key checks need an active window.
FindDialog* TestFindDialog::openOn(const std::string& table)
{
    delete m_dialog.data();
    m_dialog = new FindDialog(m_fixture->area(table));
    m_dialog->show();
    if (!QTest::qWaitForWindowActive(m_dialog))
        return nullptr;
    return m_dialog;
}

void TestFindDialog::atOpening()
{
    QVERIFY(openOn("stb_os_az_rp"));
    QCOMPARE(m_dialog->windowTitle(), QString("Hledat"));
    QCOMPARE(m_dialog->objectName(), QString("Form1"));
    QVERIFY(m_dialog->isModal());
    QVERIFY(m_dialog->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(m_dialog->findChild<QLabel*>("Label1")->text(), QString("Hledat :"));
    QVERIFY(text()->text().isEmpty());
    QVERIFY(m_dialog->findChild<QWidget*>("Optiongroup1"));
    QVERIFY(option("Option1")->isChecked());
    QVERIFY(!option("Option2")->isChecked());
    QCOMPARE(command("Command1")->text(), QString("Hledat"));
    QVERIFY(!command("Command1")->isEnabled());
    QCOMPARE(command("Command2")->text(), QString("Zpět"));
    // Focus arrives through events after the window is shown, so it is polled for.
    QTRY_VERIFY(text()->hasFocus());
}

void TestFindDialog::captionsPerTable_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("option1");
    QTest::addColumn<QString>("option2");
    QTest::newRow("stb_os_az_rp") << "stb_os_az_rp" << "Jméno nebo část jména" << "Registrační číslo";
    QTest::newRow("stb_os_az_ap") << "stb_os_az_ap" << "Jméno nebo část jména" << "Archivačního číslo";
    QTest::newRow("stb_ob_ap") << "stb_ob_ap" << "Jméno nebo část jména" << "Registrační číslo";
    QTest::newRow("i_spravasnb_os") << "i_spravasnb_os" << "Jméno nebo část jména" << "Číslo svazku";
    // The one table here with another caption for its name option.
    QTest::newRow("i_spravasnb_ob") << "i_spravasnb_ob" << "Název / Jméno" << "Číslo svazku";
    QTest::newRow("vkr") << "vkr" << "Jméno nebo část jména" << "Registrační číslo";
}

void TestFindDialog::captionsPerTable()
{
    QFETCH(QString, table);
    QFETCH(QString, option1);
    QFETCH(QString, option2);
    QVERIFY(openOn(table.toStdString()));
    QCOMPARE(option("Option1")->text(), option1);
    QCOMPARE(option("Option2")->text(), option2);
}

void TestFindDialog::enablingHledat_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("a letter") << "n" << true;
    QTest::newRow("spaces only") << "   " << false;
    QTest::newRow("a letter after spaces") << "  n" << true;
}

void TestFindDialog::enablingHledat()
{
    QFETCH(QString, typed);
    QFETCH(bool, enabled);
    QVERIFY(openOn("stb_os_az_rp"));
    // Typed key by key, so the button's state follows the same changes as with a real keyboard.
    QTest::keyClicks(text(), typed);
    QCOMPARE(command("Command1")->isEnabled(), enabled);
    // One Backspace for each typed character empties the box, three for "  n", and the button must
    // then be off whatever it was before.
    for (int i = 0; i < typed.size(); ++i)
        QTest::keyClick(text(), Qt::Key_Backspace);
    QVERIFY(!command("Command1")->isEnabled());
}

void TestFindDialog::optionReturnsTheFocus()
{
    QVERIFY(openOn("stb_os_az_rp"));
    // The click would leave the focus on the option; the dialog has to hand it back so that typing
    // can go on. The same is checked for the way back to Option1.
    click(option("Option2"));
    QVERIFY(option("Option2")->isChecked());
    QTRY_VERIFY(text()->hasFocus());
    click(option("Option1"));
    QTRY_VERIFY(text()->hasFocus());
}

void TestFindDialog::enterFindsByName()
{
    engine::WorkArea& area = m_fixture->area("stb_os_az_rp");
    // An order is set beforehand to show that the search by name leaves it as it was.
    QVERIFY(area.setOrder("reg_cis"));
    // Starts away from the match, so the pointer has to move: among 20 persons "Cyril Tomáš" is
    // record 10.
    area.goRecord(1);
    QVERIFY(openOn("stb_os_az_rp"));
    // The blanks around the text and the capitals check that the search trims what is typed and
    // ignores case.
    QTest::keyClicks(text(), "  CYR ");
    QTest::keyClick(text(), Qt::Key_Return);
    QCOMPARE(m_messages.size(), std::size_t(1));
    QCOMPARE(m_messages.front().text, QString("Záznam nalezen"));
    QCOMPARE(m_messages.front().icon, 64);
    QCOMPARE(m_messages.front().title, QString("Hledání"));
    QCOMPARE(int(area.recno()), regtest::recnoOf(20, "Cyril Tomáš"));
    QCOMPARE(area.order(), std::string("reg_cis"));
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QVERIFY(!m_dialog->isVisible());
}

void TestFindDialog::enterWhileDisabledDoesNothing()
{
    engine::WorkArea& area = m_fixture->area("stb_os_az_rp");
    area.goRecord(6);
    QVERIFY(openOn("stb_os_az_rp"));
    // Blanks alone leave Hledat disabled, so Return must neither search nor close the dialog.
    QTest::keyClicks(text(), "  ");
    QTest::keyClick(text(), Qt::Key_Return);
    QVERIFY(m_messages.empty());
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(int(area.recno()), 6);
}

void TestFindDialog::notFoundReturnsToTheRecord()
{
    engine::WorkArea& area = m_fixture->area("stb_os_az_rp");
    // Record 9 is the place to come back to; no name contains an X, so the search for "xaver" must
    // fail.
    area.goRecord(9);
    QVERIFY(openOn("stb_os_az_rp"));
    QTest::keyClicks(text(), "xaver");
    QTest::mouseClick(command("Command1"), Qt::LeftButton);
    QCOMPARE(m_messages.size(), std::size_t(1));
    QCOMPARE(m_messages.front().text, QString("Záznam nenalezen"));
    QCOMPARE(m_messages.front().icon, 16);
    QCOMPARE(m_messages.front().title, QString("Hledání"));
    QCOMPARE(int(area.recno()), 9);
    // The dialog closes after a failed search as well.
    QVERIFY(!m_dialog->isVisible());

    // At the end of the file there is no record to return to, so the area must be at the end again
    // after the search.
    area.goEof();
    QVERIFY(openOn("stb_os_az_rp"));
    QTest::keyClicks(text(), "xaver");
    QTest::mouseClick(command("Command1"), Qt::LeftButton);
    // The message of the first search is still in the list, so the newest one is read from the
    // back.
    QCOMPARE(m_messages.back().text, QString("Záznam nenalezen"));
    QVERIFY(area.eof());
}

void TestFindDialog::numberOption()
{
    // The archive list names its number option differently but seeks on tag reg_cis all the same.
    engine::WorkArea& area = m_fixture->area("stb_os_az_ap");
    area.goRecord(1);
    QVERIFY(openOn("stb_os_az_ap"));
    QCOMPARE(option("Option2")->text(), QString("Archivačního číslo"));
    click(option("Option2"));
    // Lower case on purpose: it has to match "R-0013", which is record 4, as i = 3 gives 33 % 20 =
    // 13.
    QTest::keyClicks(text(), "r-0013");
    // The Enter key of the number pad is a key code of its own, apart from Return, and must start
    // the search too.
    QTest::keyClick(text(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(m_messages.back().text, QString("Záznam nalezen"));
    // field() reads the current record, so this also shows that the pointer moved off record 1.
    QCOMPARE(area.field("arch_cis").text, std::string("R-0013"));
    // The area had no order before, and the tag used for the search must not stay behind as one.
    QCOMPARE(area.order(), std::string());
}

void TestFindDialog::backAndEscapeMoveNothing()
{
    engine::WorkArea& area = m_fixture->area("stb_os_az_rp");
    area.goRecord(5);
    QVERIFY(openOn("stb_os_az_rp"));
    // With text in the box Hledat is enabled, so a search would be possible; leaving must still
    // not start one.
    QTest::keyClicks(text(), "cib");
    QTest::mouseClick(command("Command2"), Qt::LeftButton);
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    QCOMPARE(int(area.recno()), 5);

    QVERIFY(openOn("stb_os_az_rp"));
    QTest::keyClicks(text(), "cib");
    QTest::keyClick(text(), Qt::Key_Escape);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(int(area.recno()), 5);
    // A search reports its outcome either way, found or not, so an empty list shows that neither
    // Zpět nor Escape ran one.
    QVERIFY(m_messages.empty());
}

QTEST_MAIN(TestFindDialog)
#include "test_finddialog.moc"
