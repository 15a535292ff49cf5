// The search window: its controls, the enabling of "Prohledat", the messages and the hand-over
// to the result window.
#include "SearchFixture.h"
#include "search/SearchModules.h"
#include "support/RecordingContext.h"

#include "platform/MessageBox.h"
#include "search/core/HitWriter.h"
#include "support/FileSizeLimit.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace searchtest;

namespace {

// Types the text into the widget key by key; letters beyond ASCII go as key events with their text.
void typeText(QWidget* widget, const QString& text)
{
    // Goes by UTF-16 unit, giving a full press and release per letter, so the window reacts as it
    // does to a person typing. For "nová" the letters n, o and v take the first branch; á (0xE1)
    // lies past 0x80 and takes the second, where its text counts and not its key code.
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Arranged so that the four kinds of search find exactly two hits, one per table: "novák" meets
// Novák Jan and NOVÁKOVÁ Eva, "so" Sokol and Sova, "12.03.19" the birth dates of 1950 and 1951,
// "r-10" R-100 and R-105. The row of Jiný matches none of these keys, so the hit in vkr is not
// simply its first row. Changing a value here changes the counts expected in hitsHandOver and
// kindOfOption.
TableRows twoNames()
{
    return {{"dodatky", {row({{"jmeno", "Novák Jan"}, {"kr_jmeno", "Sokol"}, {"databaze", "Dodatky"},
                              {"dat_nar", "12.03.1950"}, {"reg_cis", "R-100"}})}},
            {"vkr", {row({{"jmeno", "Jiný"}, {"dat_nar", "01.01.1940"}, {"reg_cis", "X-1"}}),
                     row({{"jmeno", "NOVÁKOVÁ Eva"}, {"kr_jmeno", "Sova"}, {"dat_nar", "12.03.1951"},
                          {"reg_cis", "R-105"}})}}};
}

} // namespace

// QtTest calls init and cleanup around each test function and each data row, so a test starts with
// new tables, an empty event record and no window. The message hook set in init collects what the
// window reports while a click is still being handled.
class SearchWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensAfresh();
    void explanationTexts();
    void searchButton_data();
    void searchButton();
    void optionGivesFocusBack();
    void noHit();
    void failedWrite();
    void hitsHandOver();
    void kindOfOption_data();
    void kindOfOption();
    void back();

private:
    QWidget* openWindow();
    // Declared before the context, which keeps a reference to this fixture's workspace;
    // destruction in reverse order then takes the context first.
    std::unique_ptr<SearchFixture> m_fixture;
    std::unique_ptr<testsupport::RecordingContext> m_context;
    QList<platform::Message> m_messages;
    // One entry per message shown while a search window exists. The bar may be back at 0 once the
    // click returns, so its value has to be caught at the message.
    QList<int> m_progressAtMessage;
    QStringList m_readyTagsAtMessage;   // the tags of hledat built when the count is shown
    // Becomes null by itself when the window is deleted; the hook relies on that, and hitsHandOver
    // waits for it.
    QPointer<QWidget> m_window;
};

void SearchWindowTest::init()
{
    m_fixture = std::make_unique<SearchFixture>(twoNames());
    QVERIFY2(m_fixture->open(), m_fixture->error().c_str());
    m_context = std::make_unique<testsupport::RecordingContext>(m_fixture->workspace());
    // openModule looks modules up in this registry and returns nullptr for unknown ones, so this
    // has to come before openWindow.
    search::registerModules(m_context->registry());
    m_messages.clear();
    m_progressAtMessage.clear();
    // The lambda reads the members when a message comes, not now. It therefore follows the window
    // opened later and the fixture that failedWrite puts in place of this one.
    platform::setMessageHook([this](const platform::Message& message) {
        m_messages << message;
        if (m_window)
            m_progressAtMessage << m_window->findChild<QProgressBar*>()->value();
        // Emptied at each message, so after several messages the list describes the last one
        // alone.
        m_readyTagsAtMessage.clear();
        for (const char* tag : {"jmeno", "kr_jmeno", "dat_nar", "reg_cis"})
            if (m_fixture->area("hledat").tagReady(tag))
                m_readyTagsAtMessage << tag;
    });
}

void SearchWindowTest::cleanup()
{
    // The order matters: the hook dereferences m_fixture and must go first, then the context,
    // whose destructor deletes the windows still left, and last the fixture whose workspace the
    // context refers to.
    platform::setMessageHook({});
    m_context.reset();
    m_fixture.reset();
}

QWidget* SearchWindowTest::openWindow()
{
    // Opening through the context shows the window and records "open fullhledat", the first event
    // the tests expect. The context keeps ownership, so a test must not delete the window.
    m_window = m_context->openModule("fullhledat");
    return m_window;
}

void SearchWindowTest::opensAfresh()
{
    QWidget* window = openWindow();
    QVERIFY(window);
    QCOMPARE(window->objectName(), QString("Form1"));
    QCOMPARE(window->windowTitle(), QString("Hledání ve všech seznamech"));
    QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
    // The main window hands a window's own choice of title-bar buttons to the frame around it.
    QVERIFY(window->windowFlags() & Qt::CustomizeWindowHint);
    // addSubWindow puts the window under a frame owned by this local area, so the window dies with
    // the area at the end of the test. The context holds it by QPointer and then deletes nothing.
    QMdiArea area;
    // Only the window type is replaced by SubWindow; the mask keeps the hint bits, which are what
    // the next two checks look at.
    const QMdiSubWindow* frame =
        area.addSubWindow(window, Qt::SubWindow | (window->windowFlags() & ~Qt::WindowType_Mask));
    QVERIFY(!(frame->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(frame->windowFlags() & Qt::WindowCloseButtonHint);

    QCOMPARE(window->findChild<QLabel*>("Label1")->text(), QString("Hledat :"));
    QCOMPARE(window->findChild<QLineEdit*>("Text1")->text(), QString());
    QVERIFY(!window->findChild<QPushButton*>("Command1")->isEnabled());
    QCOMPARE(window->findChild<QPushButton*>("Command1")->text(), QString("Prohledat"));
    QCOMPARE(window->findChild<QPushButton*>("Command2")->text(), QString("Zpět"));
    QVERIFY(window->findChild<QGroupBox*>("Optiongroup1"));
    const QStringList captions = {"Jméno - Název", "Krycí jméno *", "Datum narození *",
                                  "Reg. číslo (Arch. č.,č. svazku) *"};
    // Compared by position, so the buttons must be children of the group in the order of the
    // captions; the first one is the default choice.
    const QList<QRadioButton*> options = window->findChild<QGroupBox*>("Optiongroup1")->findChildren<QRadioButton*>();
    QCOMPARE(options.size(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(options[i]->text(), captions[i]);
        QCOMPARE(options[i]->isChecked(), i == 0);
    }
    const QProgressBar* bar = window->findChild<QProgressBar*>();
    QVERIFY(bar);
    QCOMPARE(bar->minimum(), 0);
    // Nine steps of 10 fill the bar, as hitsHandOver records them.
    QCOMPARE(bar->maximum(), 90);
    QCOMPARE(bar->value(), 0);
    QVERIFY(!bar->isTextVisible());   // the bar alone, no percentage
}

void SearchWindowTest::explanationTexts()
{
    QWidget* window = openWindow();
    const QStringList texts = {
        "*) - Vysvětlivky k vyhledávání",
        "JMÉNO (NÁZEV) - obsahují všechny databáze.",
        "KRYCÍ JMÉNO - Neobsahují databáze I.Správy SNB. Pro seznam objektových svazků (SNB) je nahrazeno "
        "vyhledávání podle krycího jména vyhledáváním podle jména (názvu). U seznamu osob (SNB) je  nahrazeno "
        "vyhledáváním podle názvu svazku.",
        "DATUM NAROZENÍ - Neobsahue databáze I.Správy SNB pro objektové mirtak. Pro tento seznam bude vyhledávání "
        "vynecháno.",
        "REG. ČÍSLO - U archivačních databází se prohledává archivační číslo. U databází I.Správy SNB se vyhledává v "
        "č. svazku.",
    };
    // Label1 is the caption beside the input, so texts[0] belongs to Label2 and texts[4] to
    // Label6.
    for (int i = 0; i < texts.size(); ++i) {
        const QLabel* label = window->findChild<QLabel*>(QString("Label%1").arg(i + 2));
        QVERIFY(label);
        QCOMPARE(label->text(), texts[i]);
        QVERIFY(label->wordWrap());
    }
}

// The button depends on what is left after trimming, not on the length: "no" less two letters is
// empty, and "  n" less one still holds two blanks, so both leave it disabled.
void SearchWindowTest::searchButton_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("backspaces");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("a letter") << "n" << 0 << true;
    QTest::newRow("blanks only") << "   " << 0 << false;
    QTest::newRow("blanks around a letter") << "  x  " << 0 << true;
    QTest::newRow("erased again") << "no" << 2 << false;
    QTest::newRow("erased to blanks") << "  n" << 1 << false;
}

void SearchWindowTest::searchButton()
{
    QFETCH(QString, typed);
    QFETCH(int, backspaces);
    QFETCH(bool, enabled);
    QWidget* window = openWindow();
    auto* key = window->findChild<QLineEdit*>("Text1");
    typeText(key, typed);
    for (int i = 0; i < backspaces; ++i)
        QTest::keyClick(key, Qt::Key_Backspace);
    QCOMPARE(window->findChild<QPushButton*>("Command1")->isEnabled(), enabled);
}

void SearchWindowTest::optionGivesFocusBack()
{
    QWidget* window = openWindow();
    // A widget reports focus only in the active window; without this step the focus checks below
    // would wait in vain.
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* key = window->findChild<QLineEdit*>("Text1");
    auto* back = window->findChild<QPushButton*>("Command2");
    // Focus is first moved away from the input, so that finding it there at the end can only come
    // from the click on the option.
    back->setFocus();
    QTRY_VERIFY(back->hasFocus());
    auto* option = window->findChild<QRadioButton*>("Option3");
    // A radio button takes clicks on its indicator and caption only. The centre of a wide button
    // may miss both, so the click goes 8 pixels from the left edge.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
    QVERIFY(option->isChecked());
    QTRY_VERIFY(key->hasFocus());
}

void SearchWindowTest::noHit()
{
    QWidget* window = openWindow();
    auto* key = window->findChild<QLineEdit*>("Text1");
    typeText(key, "Dvořák");
    QTest::mouseClick(window->findChild<QPushButton*>("Command1"), Qt::LeftButton);

    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].text, QString("Záznam nenalezen"));
    QCOMPARE(m_messages[0].icon, 48);
    QCOMPARE(m_messages[0].title, QString("Hledání"));
    // The search has run to the end when the message appears, and the bar is cleared only
    // afterwards, as the next check shows.
    QCOMPARE(m_progressAtMessage, QList<int>{90});
    QCOMPARE(window->findChild<QProgressBar*>()->value(), 0);
    // No "close" and no second "open": the window stays, with the key still in it for another try.
    QCOMPARE(m_context->events, QStringList{"open fullhledat"});
    QCOMPARE(key->text(), QString("Dvořák"));
    QCOMPARE(m_fixture->hitCount(), 0u);
}

// A write of hits that fails (as on a full disk) stops the search with a message; the window stays.
void SearchWindowTest::failedWrite()
{
    // The matching rows must outnumber one and a half batches of hits, or the size limit below
    // would not be reached.
    std::vector<sample::Row> rows;
    for (int i = 1; i <= 3000; ++i)
        rows.push_back(row({{"jmeno", "Novák"}}));
    // The context refers to the old fixture's workspace and has to go before that fixture is
    // replaced.
    m_context.reset();
    m_fixture = std::make_unique<SearchFixture>(TableRows{{"dodatky", rows}});
    QVERIFY2(m_fixture->open(), m_fixture->error().c_str());
    m_context = std::make_unique<testsupport::RecordingContext>(m_fixture->workspace());
    search::registerModules(m_context->registry());
    const QString hledat = QString::fromStdString(m_fixture->path("hledat.dbf"));
    // Measured before the search, while the file holds no hits; the limit is counted from here.
    const std::size_t emptySize = std::size_t(QFileInfo(hledat).size());
    const std::size_t recordLength = m_fixture->area("hledat").table().recordLength();

    QWidget* window = openWindow();
    typeText(window->findChild<QLineEdit*>("Text1"), "novák");
    {
        // Room for one and a half batches: the first is written whole and the second fails midway.
        // The braces lift the limit before the checks, since it holds for whatever file the
        // process writes.
        testsupport::FileSizeLimit limit(emptySize + search::HitWriter::batchSize * 3 / 2 * recordLength);
        QTest::mouseClick(window->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    }
    QCOMPARE(m_messages.size(), 1);
    // Only the beginning and the end are compared, because the reason in the brackets is left open
    // here.
    QVERIFY2(m_messages[0].text.startsWith("Hledání bylo přerušeno: Soubor " + hledat + ": zápis selhal ("),
             qPrintable(m_messages[0].text));
    QVERIFY2(m_messages[0].text.endsWith(QString("zapsané před chybou: %1.").arg(search::HitWriter::batchSize)),
             qPrintable(m_messages[0].text));
    QCOMPARE(m_messages[0].icon, 16);
    QCOMPARE(m_messages[0].title, QString("Hledání"));
    QCOMPARE(window->findChild<QProgressBar*>()->value(), 0);
    QCOMPARE(m_context->events, QStringList{"open fullhledat"});
    // The part of the second batch that reached the disk does not count as hits.
    QCOMPARE(m_fixture->hitCount(), std::uint32_t(search::HitWriter::batchSize));
}

void SearchWindowTest::hitsHandOver()
{
    QWidget* window = openWindow();
    QList<int> progress;
    connect(window->findChild<QProgressBar*>(), &QProgressBar::valueChanged, this,
            [&progress](int value) { progress << value; });
    typeText(window->findChild<QLineEdit*>("Text1"), "  nová ");
    QTest::mouseClick(window->findChild<QPushButton*>("Command1"), Qt::LeftButton);

    // Unlike after a search without hits, no 0 follows the 90: the window closes with the bar
    // full.
    QCOMPARE(progress, (QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90}));
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].text, QString("Nalezeno 2 záznamů"));
    QCOMPARE(m_messages[0].icon, 64);
    QCOMPARE(m_messages[0].title, QString("Hledání"));
    QCOMPARE(m_fixture->hitCount(), 2u);
    // The key is stored without the blanks typed around it.
    QCOMPARE(m_fixture->hit(1, "klic"), std::string("nová"));

    // The search window is closed before the result window opens, not after.
    QCOMPARE(m_context->events, (QStringList{"open fullhledat", "close", "open fullhledatres"}));
    QCOMPARE(m_context->closed, std::vector<QWidget*>{window});
    const testsupport::RecordingContext::Opened& result = m_context->opened.back();
    QVERIFY(!result.args.cZpet && !result.args.nVeta && !result.args.hlVeta);
    QVERIFY(result.window);
    QCOMPARE(result.window->windowTitle(), QString("Výsledek vyhledávání"));
    QCOMPARE(QString::fromStdString(m_fixture->workspace().selected()->alias()), QString("hledat"));
    // closeWindow only hides the window and calls deleteLater, so the pointer turns null once the
    // event loop runs, which this macro lets it do.
    QTRY_VERIFY(!m_window);   // released after the hand-over
}

// hlorder is the value stored in the hit, order the tag of hledat; they differ for three of the
// four kinds, as in krjmeno against kr_jmeno.
void SearchWindowTest::kindOfOption_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("hlorder");
    QTest::addColumn<QString>("order");
    QTest::newRow("name") << "Option1" << "novák" << "jmeno" << "jmeno";
    QTest::newRow("cover name") << "Option2" << "so" << "krjmeno" << "kr_jmeno";
    QTest::newRow("date of birth") << "Option3" << "12.03.19" << "dnar" << "dat_nar";
    QTest::newRow("number") << "Option4" << "r-10" << "rcis" << "reg_cis";
}

void SearchWindowTest::kindOfOption()
{
    QFETCH(QString, option);
    QFETCH(QString, key);
    QFETCH(QString, hlorder);
    QFETCH(QString, order);
    QWidget* window = openWindow();
    auto* button = window->findChild<QRadioButton*>(option);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    QVERIFY(button->isChecked());
    typeText(window->findChild<QLineEdit*>("Text1"), key);
    QTest::mouseClick(window->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QCOMPARE(m_fixture->hitCount(), 2u);
    QCOMPARE(QString::fromStdString(m_fixture->hit(1, "hlorder")), hlorder);
    // dodatky is searched before vkr, so the second hit is the one from VKR.
    QCOMPARE(QString::fromStdString(m_fixture->hit(2, "calias")), QString("VKR"));
    // The order the result window opens with is built before the count is shown.
    QVERIFY2(m_readyTagsAtMessage.contains(order), qPrintable(m_readyTagsAtMessage.join(',')));
}

// Leaving without a search opens no result window; the only event after the opening is the close.
void SearchWindowTest::back()
{
    QWidget* window = openWindow();
    QTest::mouseClick(window->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    QCOMPARE(m_context->events, (QStringList{"open fullhledat", "close"}));
    QCOMPARE(m_context->closed, std::vector<QWidget*>{window});
}

// Supplies main with a QApplication. The moc output is included after it because a class with
// Q_OBJECT is defined in this source itself.
QTEST_MAIN(SearchWindowTest)
#include "test_searchwindow.moc"
