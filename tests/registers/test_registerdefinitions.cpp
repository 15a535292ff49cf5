// The eight register windows against their tables of texts, typed here as the lists give them:
// caption, grid, orders, sort switch, tips, options and the detail panel's labels and boxes.
#include "RegisterTestSupport.h"
#include "platform/BalloonTip.h"
#include "platform/MessageBox.h"
#include "registers/RegisterDefinition.h"
#include "registers/RegisterGridModel.h"
#include "registers/RegisterModules.h"
#include "registers/RegisterWindow.h"
#include "support/HoverEvents.h"
#include "support/RecordingContext.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QtTest>

using namespace registers;

namespace {

// One label of the detail panel. The same text may occur several times in a container, such as
// three times Předáno : in rposstb, so window() tells the labels apart by the field of their
// buddy, the first in fields.
struct LabelRow {
    QString container;
    QString label;
    QStringList fields;   // the boxes the label stands for; the first is its buddy
};

// What one register window must show. The rows in expectations() fill the members by position, so
// a new member needs its value at the same place in each row, unless it stands last with a default
// as fitsColumns does. The second sort button has a caption and a tip but no order here, because
// in all eight windows it sets the order reg_cis.
struct Expected {
    QString module;
    QString table;
    QString numberField;
    int code;
    QString title;
    QString header1, header2;
    // The order the window sets on opening; an empty string means that the table has no order set
    // then.
    QString openingOrder;
    // 1 or 2, the sort button that stands for the opening order and is therefore disabled.
    int disabledButton;
    QString sort1, order1, tip1;
    QString sort2, tip2;
    QString findTip;
    // legend and unitList stand for buttons directly in the window, notes for a button in
    // Container8, letterTip for a tip on Container5. window() checks both cases: what is false
    // must be absent.
    bool legend, notes, letterTip, unitList;
    QStringList lookups;      // the unit-code lookup buttons of Container8
    std::vector<LabelRow> labels;
    QStringList readOnly;     // besides the heading box
    QStringList neuvedeno;
    bool fitsColumns = true;  // a double click on a column divider fits the column to its content
};

const QString kAlphabetically = "Záznamy se srovnají abecedně.";
const QString kFindReg = "Vyhledávání v záznamech podle jména nebo registračního čísla.";
const QString kFindFile = "Vyhledávání v záznamech podle jména nebo čísla svazku.";
// Each list holds the three boxes behind one K útvaru : label. Joined, the three lists are also
// the read-only boxes of rposstb and rpobstb, so a change here alters both expectations.
const QStringList kCodes1 = {"kod1_prkm1", "kod2_prkm1", "kod3_prkm1"};
const QStringList kCodes2 = {"kod1_prkm2", "kod2_prkm2", "kod3_prkm2"};
const QStringList kCodes3 = {"kod1_prkm3", "kod2_prkm3", "kod3_prkm3"};

// The static local is built once, on the first call. Rows stand in the order of the register code,
// and their index serves as the test data. The labels of one container must stand in the order in
// which the window holds them, and their texts are compared exactly, so the blank at the end of
// some of them counts. Of the fields behind a label the first must be the buddy; the order of the
// others does not matter.
const std::vector<Expected>& expectations()
{
    static const std::vector<Expected> windows = {
        {"rposstb", "stb_os_az_rp", "reg_cis", 1, "Seznam osob v registračních protokolech StB",
         "Jméno - Příjmení", "Registr. číslo", "", 1,
         "Abecedy", "", kAlphabetically, "Reg. čísla", "Seřadí záznamy dle regisračního čísla.", kFindReg,
         true, true, false, false, {"Command3", "Command1", "Command2"},
         {{"Container2", "Krycí jméno : ", {"kr_jmeno"}},
          {"Container3", "Registrováno :", {"registered"}},
          {"Container4", "Druh svazku :", {"druh_sv"}},
          {"Container6", "Datum narození :", {"datum_nar"}},
          {"Container7", "Útvar :", {"utvar"}},
          {"Container8", "Předáno :", {"predano_1"}},
          {"Container8", "K útvaru :", kCodes1},
          {"Container8", "Předáno :", {"predano_2"}},
          {"Container8", "K útvaru :", kCodes2},
          {"Container8", "Předáno :", {"predan_3"}},
          {"Container8", "K útvaru :", kCodes3},
          {"Container8", "Převedeno :", {"preved_1", "preved_2", "preveden_3"}},
          {"Container8", "Druh převedeného svazku", {"pr_druhsv1", "pr_druhsv2", "pr_druhsv3"}},
          {"Container8", "Archivováno", {"archivdat", "archiv2", "archiv3"}},
          {"Container8", "Archivní číslo", {"arch_cisl1", "arch_cisl2", "arch_cisl3"}},
          {"Container8", "Poznámka 1 :", {"pozn_1"}},
          {"Container8", "Poznámka 2 :", {"pozn_2"}}},
         kCodes1 + kCodes2 + kCodes3, {"datum_nar"}},

        {"aposstb", "stb_os_az_ap", "arch_cis", 2, "Seznam osob v archivačních protokolech StB",
         "Jméno", "Arch. číslo", "", 1,
         "Abecedy", "", kAlphabetically, "Arch. čísla", "Seřadí záznamy dle archivačního čísla.", kFindReg,
         true, true, false, false, {},
         {{"Container2", "Krycí jméno : ", {"kr_jmeno"}},
          {"Container3", "Datum uložení :", {"datu_ul"}},
          {"Container4", "Druh svazku :", {"druh_sv"}},
          {"Container6", "Datum narození :", {"datum_nar"}},
          {"Container7", "Útvar :", {"utvar"}},
          {"Container8", "Registrační číslo 1 :", {"reg_cis1"}},
          {"Container8", "Registrační číslo 2 :", {"reg_cis2"}},
          {"Container8", "Předáno :", {"dat_pred"}},
          {"Container8", "K útvaru :", {"pred_kam"}},
          {"Container8", "Převedeno :", {"dat_prev"}},
          {"Container8", "K útvaru :", {"prev_na"}},
          {"Container8", "Obnoveno :", {"dat_obnov"}},
          {"Container8", "Na útvaru :", {"obn_kde"}},
          {"Container8", "Zničeno : ", {"zniceno"}},
          {"Container8", "Poznámka 1 :", {"pozn1"}},
          {"Container8", "Poznámka 2 :", {"pozn2"}},
          {"Container9", "Archivační číslo : ", {"arch_cis"}}},
         {}, {"datum_nar"}},

        {"rpobstb", "stb_ob_rp", "reg_cis", 3, "Seznam objektových svazků v registračních protokolech StB",
         "Jméno", "Reg. č.", "", 1,
         "Abecedy", "", kAlphabetically, "Reg. čísla", "Seřadí záznamy dle regisračního čísla.", kFindReg,
         true, true, false, false, {},
         {{"Container2", "Krycí jméno : ", {"kr_jmeno"}},
          {"Container3", "Registrováno :", {"registr"}},
          {"Container4", "Druh svazku :", {"druh_sv"}},
          {"Container6", "Datum narození :", {"datum_nar"}},
          {"Container7", "Útvar :", {"utvar"}},
          {"Container8", "Předáno :", {"predano1"}},
          {"Container8", "K útvaru :", kCodes1},
          {"Container8", "Předáno :", {"predano2"}},
          {"Container8", "K útvaru :", kCodes2},
          {"Container8", "Předáno :", {"predano3"}},
          {"Container8", "K útvaru :", kCodes3},
          {"Container8", "Převedeno :", {"prevedeno1", "prevedeno2", "prevedeno3"}},
          {"Container8", "Druh převedeného svazku", {"prev_drsv1", "prev_drsv2", "prev_drsv3"}},
          {"Container8", "Archivováno", {"archivov1", "archivov2", "archivov3"}},
          {"Container8", "Archivní číslo", {"arch_cis1", "arch_cis2", "arch_cis3"}},
          {"Container8", "Poznámka 1 :", {"poznamka_1"}},
          {"Container8", "Poznámka 2 :", {"poznamka_2"}}},
         kCodes1 + kCodes2 + kCodes3, {"datum_nar"}},

        {"apobstb", "stb_ob_ap", "arch_cis", 4, "Seznam objektových svazků vedených v archivačních protokolech StB",
         "Jméno - Název", "Arch. čís.", "reg_cis", 2,
         "Originál", "", "Záznamy se srovnají dle originálu databáze.",
         "Arch. čísla", "Seřadí záznamy dle archivačního čísla.", kFindReg,
         true, true, false, false, {},
         {{"Container2", "Krycí jméno : ", {"kr_jmeno"}},
          {"Container3", "Datum uložení :", {"dat_uloz"}},
          {"Container4", "Druh svazku :", {"druh_sv"}},
          {"Container6", "Datum narození :", {"datum_nar"}},
          {"Container7", "Útvar :", {"utvar"}},
          {"Container8", "Registrační číslo 1 :", {"reg_cis"}},
          {"Container8", "Registrační číslo 2 :", {"reg_cis2"}},
          {"Container8", "Předáno :", {"dat_predan"}},
          {"Container8", "K útvaru :", {"pred_kam"}},
          {"Container8", "Převedeno :", {"dat_preved"}},
          {"Container8", "K útvaru :", {"preved_na"}},
          {"Container8", "Obnoveno :", {"dat__obnov"}},
          {"Container8", "Na útvaru :", {"obn_kam"}},
          {"Container8", "Zničeno : ", {"zniceno"}},
          {"Container8", "Poznámka 2 :", {"pozn2"}},
          {"Container9", "Archivační číslo : ", {"arch_cis"}}},
         {}, {"datum_nar"}},

        {"ossnb", "i_spravasnb_os", "cislo_sv", 5, "Seznam osob v protokolech I.Správy SNB /rozvětka/",
         "Jméno", "Číslo svazku", "", 1,
         "Abecedy", "", kAlphabetically, "Čísla svazku", "Seřadí záznamy dle čísla svazku.", kFindFile,
         true, true, true, true, {},
         {{"Container2", "Název svazku :", {"nazev_sv"}},
          {"Container3", "Datum evidence :", {"datum_evid"}},
          {"Container4", "Druh spolupráce :", {"kat_spol"}},
          {"Container6", "Datum narození :", {"datum_naro"}},
          {"Container7", "Příslušný odbor :", {"prisl_obor"}},
          {"Container8", "Datum archivace :", {"dat_ularch"}},
          {"Container8", "Archivní číslo :", {"arch_cislo"}},
          {"Container8", "Stav :", {"stav"}},
          {"Container8", "Poznámka 1 :", {"poznamka_1"}},
          {"Container9", "Číslo svazku :", {"cislo_sv"}}},
         {}, {"datum_naro"}},

        {"obsnb", "i_spravasnb_ob", "cis_sv", 6, "Seznam objektových svazků v protokolech I.Správy SNB /rozvětka/",
         "Jméno - Název", "Ćíslo sv.", "jmeno", 1,
         "Abecedy", "jmeno", kAlphabetically, "Čísla svazku", "Seřadí záznamy dle čísla svazku.", kFindFile,
         false, false, true, true, {},
         {{"Container3", "Datum evidence :", {"dat_evid"}},
          {"Container7", "Příslušný odbor :", {"pr_odbor"}},
          {"Container8", "Datum archivace :", {"dat_archiv"}},
          {"Container8", "Archivní číslo :", {"arch_cislo"}},
          {"Container8", "Stav :", {"stav"}},
          {"Container8", "Převedení :", {"prevedeni"}},
          {"Container8", "Datum zničení :", {"dat_znicen"}},
          {"Container9", "Číslo svazku :", {"cis_sv"}}},
         {}, {}},

        {"dodatky", "dodatky", "reg_cis", 7, "Dodatky k Seznam osob",
         "Jmeno", "Reg_cis", "", 1,
         "Abecedy", "", kAlphabetically, "Reg. čísla", "Seřadí záznamy podle registračního čísla.", kFindFile,
         true, false, true, false, {},
         {{"Container4", "Druh spolupráce :", {"druh_sv"}},
          {"Container6", "Datum narození :", {"dat_nar"}},
          {"Container8", "Registrační č. :", {"reg_cis"}},
          {"Container8", "Krycí jméno :", {"kr_jmeno"}}},
         {}, {"dat_nar"}},

        {"vkr", "vkr", "reg_cis", 8, "Seznam objektových svazků a osob vedených na VKR",
         "Jméno - Název", "Reg. číslo", "", 1,
         "Abecedy", "", "Záznamy se srovnají dle originálu databáze.",
         "Reg. čísla", "Seřadí záznamy dle archivačního čísla.", kFindReg,
         true, false, false, false, {},
         {{"Container2", "Krycí jméno : ", {"kr_jmeno"}},
          {"Container3", "Datum zavedení :", {"dat_zav"}},
          {"Container4", "Druh svazku :", {"typ_sv"}},
          {"Container6", "Datum narození :", {"dat_nar"}},
          {"Container6", "Titul :", {"titul"}},
          {"Container7", "Útvar :", {"utvar"}},
          {"Container8", "Registrační číslo 1 :", {"reg_cis"}},
          {"Container8", "Předáno :", {"pred_utv"}},
          {"Container8", "Skartováno : ", {"skartace_d", "skartace_c"}},
          {"Container8", "Poznámky :", {"info"}},
          {"Container8", "Druhé (rodné) jméno :", {"dr_rod_jm"}},
          {"Container8", "Další jméno :", {"dalsi_jm"}},
          {"Container9", "Archivační číslo : ", {"arch_cis"}}},
         {}, {"dat_nar", "titul"}, false},
    };
    return windows;
}

} // namespace

// Opens register windows over small tables and reads their widgets back. Fixture, context and
// window are members rather than locals of the test functions, because a failed check returns at
// once and cleanup() still has to take them down in order.
class TestRegisterDefinitions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void window_data();
    void window();
    void registerCodes();
    void modules();
    void sortButtons_data();
    void sortButtons();
    void columnFitByDoubleClick_data();
    void columnFitByDoubleClick();

private:
    bool verifyTip(QWidget* control, const QString& text, const QString& title, int position = 4);
    RegisterWindow* openOverPersons(const Expected& expected, int count);
    std::unique_ptr<regtest::Fixture> m_fixture;
    std::unique_ptr<testsupport::RecordingContext> m_context;
    QPointer<QWidget> m_window;
};

void TestRegisterDefinitions::initTestCase()
{
    // Has to be set before the tips are tried: verifyTip waits one second at most, and the check
    // for a missing tip waits 30 ms.
    platform::BalloonTip::setDelaysForTests(1, 5000);
    // Messages go to this hook and are dropped; modules() puts in a hook of its own for the one
    // message it expects.
    platform::setMessageHook([](const platform::Message&) {});
}

// Runs after each test function and data row, also after a failed one. The window goes first,
// since it works on the context, and the context before the fixture whose workspace it was given.
// Deleting a null window does nothing, so tests that open none need no special case.
void TestRegisterDefinitions::cleanup()
{
    delete m_window.data();
    m_context.reset();
    m_fixture.reset();
}

// Simulates the mouse entering a control, waits for the tip and compares its text, title and
// position code. It returns false instead of failing by itself, so the QVERIFY around the call
// reports the line, while the warning names the control. m_window must already hold the
// RegisterWindow, because the tip is taken from there.
bool TestRegisterDefinitions::verifyTip(QWidget* control, const QString& text, const QString& title, int position)
{
    platform::BalloonTip* tip = static_cast<RegisterWindow*>(m_window.data())->balloonTip();
    // A tip still up from the control before would end the wait at once and be compared in place
    // of the new one.
    tip->hideTip();
    testsupport::enter(control);
    if (!QTest::qWaitFor([tip] { return tip->isShowing(); }, 1000)) {
        qWarning() << "no tip on" << control->objectName();
        return false;
    }
    const bool same = tip->text() == text && tip->title() == title && tip->positionCode() == position;
    if (!same)
        qWarning() << control->objectName() << tip->text() << tip->title() << tip->positionCode();
    testsupport::leave(control);
    tip->hideTip();
    return same;
}

// Hands over the index alone and names the row after the module, so one window can be run by name.
// sortButtons_data and columnFitByDoubleClick_data reuse it.
void TestRegisterDefinitions::window_data()
{
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < expectations().size(); ++i)
        QTest::newRow(expectations()[i].module.toLatin1()) << int(i);
}

void TestRegisterDefinitions::window()
{
    QFETCH(int, index);
    const Expected& expected = expectations()[index];

    // Record 1 holds NULL wherever the table allows one; the pointer and another order are left
    // on the table by an earlier user.
    std::vector<sample::Row> rows = regtest::persons(3, expected.numberField.toLatin1());
    // The nulls are written over what persons() filled in, so the name and the number become NULL
    // too where the table allows it. Their expected texts are therefore read back from rows[0] and
    // not written out.
    for (const engine::FieldSpec& field : sample::fieldsOf(expected.table.toStdString()))
        if (field.nullable)
            rows[0][field.name] = regtest::null();
    m_fixture = std::make_unique<regtest::Fixture>();
    QVERIFY2(m_fixture->addTable(expected.table.toStdString(), rows), m_fixture->error().c_str());
    engine::WorkArea& area = m_fixture->area(expected.table.toStdString());
    // Sets the opposite of what the window should choose: jmeno when it should open without an
    // order, no order when it should open with one. A window that left the order alone would fail
    // the comparison below.
    QVERIFY(area.setOrder(expected.openingOrder.isEmpty() ? "jmeno" : ""));
    area.goRecord(1);
    m_context = std::make_unique<testsupport::RecordingContext>(m_fixture->workspace());

    const RegisterDefinition* definition = registerDefinition(expected.module);
    QVERIFY(definition);
    QCOMPARE(definition->table, expected.table);
    QCOMPARE(definition->registerCode, expected.code);
    auto* window = RegisterWindow::create(*m_context, *definition, {});
    QVERIFY(window);
    // Kept at once, so that cleanup() deletes the window after a failed check and verifyTip can
    // find it.
    m_window = window;
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window));

    QCOMPARE(window->windowTitle(), expected.title + " (3 záznamů)");
    QCOMPARE(window->objectName(), QString("Form1"));

    // Grid: headers and fields.
    RegisterGridModel* model = window->gridModel();
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), expected.header1);
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), expected.header2);
    // The row of record 1 depends on the order the window has set, so it is asked for instead of
    // taken as 0.
    const int row = int(area.positionOf(1));
    QCOMPARE(model->index(row, 0).data().toString(), QString::fromStdString(rows[0].at("jmeno").text));
    QCOMPARE(model->index(row, 1).data().toString(),
             QString::fromStdString(rows[0].at(expected.numberField.toStdString()).text));

    // Initial order, the pointer left where it was, the sort switch.
    QCOMPARE(QString::fromStdString(area.order()), expected.openingOrder);
    QCOMPARE(area.recno(), std::uint32_t(1));
    // Object names repeat: Command1 and Command2 exist in Commandgroup1 and in Container5 as well,
    // and the window itself may hold a Command2. A search therefore has to start at the right
    // parent.
    QWidget* group = window->findChild<QWidget*>("Commandgroup1");
    auto* sort1 = group->findChild<QPushButton*>("Command1");
    auto* sort2 = group->findChild<QPushButton*>("Command2");
    QCOMPARE(sort1->text(), expected.sort1);
    QCOMPARE(sort2->text(), expected.sort2);
    QCOMPARE(sort1->isEnabled(), expected.disabledButton != 1);
    QCOMPARE(sort2->isEnabled(), expected.disabledButton != 2);
    QCOMPARE(window->findChild<QLabel*>("Label1", Qt::FindDirectChildrenOnly)->text(), QString(" Řadit podle "));

    // Tips.
    const QString control = "Ovládání Tabulky";
    QVERIFY(verifyTip(sort1, expected.tip1, control));
    QVERIFY(verifyTip(sort2, expected.tip2, control));
    QWidget* container5 = window->findChild<QWidget*>("Container5");
    QWidget* container8 = window->findChild<QWidget*>("Container8");
    QVERIFY(verifyTip(container8->findChild<QPushButton*>("Command4"), expected.findTip, "Vyhledávání"));
    QVERIFY(verifyTip(container5->findChild<QPushButton*>("Command1"), "Přechod na začátak tabulky (také klávesa HOME).", control));
    QVERIFY(verifyTip(container5->findChild<QPushButton*>("Command2"), "Přechod o stránku zpět v tabulce (také klávesa PgUp).", control));
    QVERIFY(verifyTip(container5->findChild<QPushButton*>("Command34"), "Přechod o stránku vpřed v tabulce (také klávesa PgDown).", control));
    QVERIFY(verifyTip(container5->findChild<QPushButton*>("Command35"), "Přechod na konec tabulky (také klávesa END).", control));
    QVERIFY(verifyTip(window->findChild<QWidget*>("Check1"), "Skrýt / Zobrazit tyto balonové tipy.", "Balonové Tipy"));

    // Options.
    auto* legend = window->findChild<QPushButton*>("Command2", Qt::FindDirectChildrenOnly);
    QCOMPARE(legend != nullptr, expected.legend);
    if (legend) {
        QCOMPARE(legend->text(), QString("Vysvětlivky"));
        QVERIFY(verifyTip(legend, "Zobrazí se okno s vysvětlivky zkratek druhů svazků.", "Druhy svazků"));
    }
    // Direct children only: in rposstb a lookup button in Container8 is also called Command3, yet
    // that window has no unit list.
    auto* unitList = window->findChild<QPushButton*>("Command3", Qt::FindDirectChildrenOnly);
    QCOMPARE(unitList != nullptr, expected.unitList);
    if (unitList) {
        QCOMPARE(unitList->text(), QString("Číselník útvarů"));
        QVERIFY(verifyTip(unitList, "Zobrazí se okno s číselníkem útvarů.", "Číselník útvarů"));
    }
    // Gathers the buttons of the container and compares them as a set, since their order does not
    // matter but a surplus one does. For rposstb that is Command1 to Command5: the search, the
    // notes and three lookups.
    QSet<QString> container8Buttons;
    for (QPushButton* button : container8->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        container8Buttons << button->objectName();
    QSet<QString> expectedButtons = {"Command4"};
    if (expected.notes)
        expectedButtons << "Command5";
    for (const QString& lookup : expected.lookups)
        expectedButtons << lookup;
    QCOMPARE(container8Buttons, expectedButtons);
    if (expected.notes)
        QVERIFY(verifyTip(container8->findChild<QPushButton*>("Command5"), "Vysvětlivky k poznámkám.", "Poznámka 1 a 2"));
    for (const QString& lookup : expected.lookups)
        QVERIFY(verifyTip(container8->findChild<QPushButton*>(lookup), "Zobrazí se Útvar odpovídající číslu.", "Číselník útvarů"));
    if (expected.letterTip) {
        QVERIFY(verifyTip(container5, "Přechod na záznamy začínající příslušným písmenem.", control, 6));
    } else {
        testsupport::enter(container5);
        // The absence of a tip has no event to wait for, so the test allows a fixed time and then
        // looks. The last verifyTip has hidden its tip, so one showing now would belong to
        // Container5.
        QTest::qWait(30);
        QVERIFY(!window->balloonTip()->isShowing());
    }

    // Detail panel: the labels of each container in order, the fields behind each label, and no
    // box beyond those.
    QStringList containers;
    for (const LabelRow& label : expected.labels)
        if (!containers.contains(label.container))
            containers << label.container;
    // A container without a label row must not exist at all: obsnb, for instance, has neither
    // Container2 nor Container4 nor Container6.
    for (const char* name : {"Container2", "Container3", "Container4", "Container6", "Container7", "Container8", "Container9"})
        QCOMPARE(window->findChild<QWidget*>(name) != nullptr, containers.contains(name));
    for (const QString& name : containers) {
        QWidget* container = window->findChild<QWidget*>(name);
        QStringList labelTexts, expectedTexts;
        QSet<QString> fields, expectedFields;
        for (QLabel* label : container->findChildren<QLabel*>())
            labelTexts << label->text();
        for (QLineEdit* box : container->findChildren<QLineEdit*>())
            fields << box->property("field").toString();
        for (const LabelRow& label : expected.labels) {
            if (label.container != name)
                continue;
            expectedTexts << label.label;
            for (const QString& field : label.fields)
                expectedFields << field;
            QLabel* shown = nullptr;
            // Text alone is not enough: rposstb has K útvaru : three times in Container8, and the
            // buddies kod1_prkm1, kod1_prkm2 and kod1_prkm3 tell them apart. A label without a
            // buddy is passed over before the buddy is read.
            for (QLabel* candidate : container->findChildren<QLabel*>())
                if (candidate->text() == label.label && candidate->buddy()
                    && candidate->buddy()->property("field").toString() == label.fields.first())
                    shown = candidate;
            QVERIFY2(shown, qPrintable(name + " " + label.label));
        }
        // The search above proves that the expected labels exist; these comparisons also catch a
        // surplus or misplaced label and a box with an unexpected field.
        QCOMPARE(labelTexts, expectedTexts);
        QCOMPARE(fields, expectedFields);
    }

    // Read-only boxes and "neuvedeno" for the NULLs of record 1.
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        const QString field = box->property("field").toString();
        const QString where = box->parent()->objectName() + "." + box->objectName() + " " + field;
        if (box->parent()->objectName() == u"Container1") {
            QCOMPARE(field, QString("jmeno"));
            QVERIFY(box->isReadOnly());
            QCOMPARE(box->text(), QString::fromStdString(rows[0].at("jmeno").text));
            continue;
        }
        QVERIFY2(box->isReadOnly() == expected.readOnly.contains(field), qPrintable(where));
        // persons() gives record 1 the number R-0000, which may still be in the table, so neither
        // of the two texts below can be expected here.
        if (field == expected.numberField)
            continue;
        QVERIFY2(box->text() == (expected.neuvedeno.contains(field) ? "neuvedeno" : ""), qPrintable(where));
    }
}

// Codes 1 to 8 lead to the windows of expectations(), 9 to the module zpmirtak, which is not one
// of them. The neighbours 0 and 10 and a negative code must give an empty name.
void TestRegisterDefinitions::registerCodes()
{
    for (const Expected& expected : expectations())
        QCOMPARE(moduleForRegisterCode(expected.code), expected.module);
    QCOMPARE(moduleForRegisterCode(9), QString("zpmirtak"));
    QCOMPARE(moduleForRegisterCode(0), QString());
    QCOMPARE(moduleForRegisterCode(10), QString());
    QCOMPARE(moduleForRegisterCode(-1), QString());
}

void TestRegisterDefinitions::modules()
{
    m_fixture = std::make_unique<regtest::Fixture>();
    QVERIFY2(m_fixture->addTable("dodatky", regtest::persons(4)), m_fixture->error().c_str());
    m_context = std::make_unique<testsupport::RecordingContext>(m_fixture->workspace());
    frame::ModuleRegistry registry;
    registerModules(registry);
    for (const Expected& expected : expectations())
        QVERIFY2(registry.find(expected.module), qPrintable(expected.module));

    // nVeta picks the record, so the table needs at least three; persons(4) gives four. hlVeta
    // comes back as the text 9 in the property Tag.
    frame::ModuleArgs args;
    args.nVeta = 3;
    args.hlVeta = 9;
    m_window = (*registry.find("dodatky"))(*m_context, args);
    QVERIFY(m_window);
    QCOMPARE(m_window->objectName(), QString("Form1"));
    QCOMPARE(m_window->property("Tag").toString(), QString("9"));
    QCOMPARE(m_fixture->area("dodatky").recno(), std::uint32_t(3));

    // A window whose table is not open says so and opens nothing.
    std::vector<platform::Message> messages;
    // The hook refers to the local vector and must not stay in place after it is gone, hence the
    // empty hook put back below, before the messages are compared.
    platform::setMessageHook([&messages](const platform::Message& message) { messages.push_back(message); });
    QVERIFY(!(*registry.find("vkr"))(*m_context, {}));
    platform::setMessageHook([](const platform::Message&) {});
    QCOMPARE(messages.size(), std::size_t(1));
    QVERIFY(messages.front().text.contains("vkr"));
    QCOMPARE(messages.front().icon, 16);
}

// The window over `count` persons in its table, with the pointer on record 2.
RegisterWindow* TestRegisterDefinitions::openOverPersons(const Expected& expected, int count)
{
    // Null at whichever step fails: the table, the definition, the window or its activation.
    // Callers check it with QVERIFY, and cleanup() takes down what was built so far.
    m_fixture = std::make_unique<regtest::Fixture>();
    if (!m_fixture->addTable(expected.table.toStdString(), regtest::persons(count, expected.numberField.toLatin1()))) {
        qWarning("%s", m_fixture->error().c_str());
        return nullptr;
    }
    // Set before the window opens, as the window keeps the pointer it finds. Of twelve persons
    // record 2 gets the number (1 * 11) % 12 = 11, R-0011, the highest, so its place in the number
    // order differs from its second place in the stored order.
    m_fixture->area(expected.table.toStdString()).goRecord(2);
    m_context = std::make_unique<testsupport::RecordingContext>(m_fixture->workspace());
    const RegisterDefinition* definition = registerDefinition(expected.module);
    if (!definition)
        return nullptr;
    auto* window = RegisterWindow::create(*m_context, *definition, {});
    // Stored before the checks, so cleanup() deletes the window even when null is returned because
    // it did not become active.
    m_window = window;
    if (!window)
        return nullptr;
    window->show();
    return QTest::qWaitForWindowActive(window) ? window : nullptr;
}

void TestRegisterDefinitions::sortButtons_data()
{
    window_data();
}

// Both buttons of each window: the order each sets, which one is then disabled, and that the
// record stays current at its place in the new order.
void TestRegisterDefinitions::sortButtons()
{
    QFETCH(int, index);
    const Expected& expected = expectations()[index];
    RegisterWindow* window = openOverPersons(expected, 12);
    QVERIFY(window);
    engine::WorkArea& area = m_fixture->area(expected.table.toStdString());
    QWidget* group = window->findChild<QWidget*>("Commandgroup1");
    QVERIFY(group);
    auto* sort1 = group->findChild<QPushButton*>("Command1");
    auto* sort2 = group->findChild<QPushButton*>("Command2");
    QVERIFY(sort1 && sort2);
    QCOMPARE(sort1->text(), expected.sort1);
    QCOMPARE(sort2->text(), expected.sort2);
    QCOMPARE(QString::fromStdString(area.order()), expected.openingOrder);
    QCOMPARE(sort1->isEnabled(), expected.disabledButton != 1);
    QCOMPARE(sort2->isEnabled(), expected.disabledButton != 2);

    // A failed check leaves the lambda alone: the failure is recorded and the test goes on with
    // the next click. The caller names the button that should be disabled first, then the one that
    // should be enabled.
    const auto verifyOrder = [&](const QString& order, QPushButton* disabled, QPushButton* enabled) {
        QCOMPARE(QString::fromStdString(area.order()), order);
        QVERIFY(!disabled->isEnabled());
        QVERIFY(enabled->isEnabled());
        QCOMPARE(area.recno(), std::uint32_t(2));
        const QModelIndex current = window->findChild<QAbstractItemView*>("Grid1")->currentIndex();
        // The table and the grid have to agree both ways: the current row is the place the work
        // area gives for record 2, and the model finds record 2 in that row.
        QCOMPARE(current.row(), int(area.positionOf(2)));
        QCOMPARE(window->gridModel()->recnoAt(current.row()), std::uint32_t(2));
    };
    // From the opening state the enabled button first, then the other one, then back again.
    QPushButton* first = expected.disabledButton == 1 ? sort2 : sort1;
    // The button that is disabled at the start. In apobstb that is button 2, so the clicks run 1,
    // 2, 1; in the other windows they run 2, 1, 2.
    QPushButton* second = first == sort1 ? sort2 : sort1;
    for (QPushButton* button : {first, second, first}) {
        QTest::mouseClick(button, Qt::LeftButton);
        // The second button sets the order named reg_cis even where the number field has another
        // name, such as arch_cis in aposstb or cislo_sv in ossnb.
        if (button == sort1)
            verifyOrder(expected.order1, sort1, sort2);
        else
            verifyOrder("reg_cis", sort2, sort1);
    }
    // A click on the disabled button changes nothing.
    QPushButton* disabled = sort1->isEnabled() ? sort2 : sort1;
    QTest::mouseClick(disabled, Qt::LeftButton);
    verifyOrder(disabled == sort1 ? expected.order1 : "reg_cis", disabled, disabled == sort1 ? sort2 : sort1);
}

void TestRegisterDefinitions::columnFitByDoubleClick_data()
{
    window_data();
}

// Makes the first column too narrow, double-clicks the divider at its right edge and compares the
// new width. vkr is the window where the double click must change nothing.
void TestRegisterDefinitions::columnFitByDoubleClick()
{
    QFETCH(int, index);
    const Expected& expected = expectations()[index];
    RegisterWindow* window = openOverPersons(expected, 12);
    QVERIFY(window);
    auto* grid = window->findChild<QTableView*>("Grid1");
    QVERIFY(grid);
    QHeaderView* header = grid->horizontalHeader();
    // A little above the minimum, so that resizeSection takes the width as given; a width below
    // the minimum would be raised to it.
    const int narrow = header->minimumSectionSize() + 4;
    header->resizeSection(0, narrow);
    QCOMPARE(header->sectionSize(0), narrow);
    // The call goes through the base class because QTableView declares sizeHintForColumn
    // protected, while it is public in QAbstractItemView.
    const int fitted = static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(0);
    // If the content fitted the narrow width, a fitted column could not be told from one left
    // alone.
    QVERIFY(fitted > narrow);

    // The last pixel of the first section, at half the height of the header, lies in the strip
    // where Qt takes hold of the divider.
    const QPoint divider(header->sectionViewportPosition(0) + header->sectionSize(0) - 1, header->height() / 2);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, divider);
    // A fitted column takes the larger of the widths that the content and the header ask for, so a
    // long heading counts too; with fitsColumns false the width stays narrow.
    QCOMPARE(header->sectionSize(0), expected.fitsColumns ? std::max(fitted, header->sectionSizeHint(0)) : narrow);
}

QTEST_MAIN(TestRegisterDefinitions)
#include "test_registerdefinitions.moc"
