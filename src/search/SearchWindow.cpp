/*
 * Builds the search form and runs a search from it. The key is stripped of outer blanks, and the
 * chosen option becomes a Kind that decides both the field searched and the order of the results.
 * The search itself is a synchronous call that fills hledat and reports back through a progress
 * callback. A failed or empty search leaves the form open for another try, while hits lead to
 * ordering hledat, closing the form and opening the result module.
 */
#include "search/SearchWindow.h"

#include "platform/MessageBox.h"
#include "search/core/SearchRun.h"
#include "search/core/SearchedTable.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace search {

namespace {

const QString messageTitle = QStringLiteral("Hledání");

// Only blanks count as empty: the key is searched for without the blanks around it.
QString withoutBlanks(const QString& text)
{
    // For "  Novák  " start stops at 2 and end at 7, giving the five letters between. A text of
    // blanks only moves start up to end, so the second loop does not run and the result is empty.
    qsizetype start = 0, end = text.size();
    while (start < end && text[start] == QLatin1Char(' '))
        ++start;
    while (end > start && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

// The parent given here owns the label. Wrapping lets the long explanations flow over several
// lines instead of forcing the window wide.
QLabel* explanation(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

} // namespace

SearchWindow::SearchWindow(frame::AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Hledání ve všech seznamech"));
    // CustomizeWindowHint drops the default title bar buttons, so only the hints listed here
    // apply: title, system menu and close, without minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    auto* keyLabel = new QLabel(QStringLiteral("Hledat :"), this);
    keyLabel->setObjectName(QStringLiteral("Label1"));
    m_key = new QLineEdit(this);
    m_key->setObjectName(QStringLiteral("Text1"));
    keyLabel->setBuddy(m_key);

    // The option buttons share this group as their parent, which is what makes them exclude one
    // another.
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("Optiongroup1"));
    auto* groupLayout = new QVBoxLayout(group);
    // The order of the captions must match the order of the kinds in selectedKind(), since only
    // the index links a button to its kind.
    const QString captions[4] = {QStringLiteral("Jméno - Název"), QStringLiteral("Krycí jméno *"),
                                 QStringLiteral("Datum narození *"),
                                 QStringLiteral("Reg. číslo (Arch. č.,č. svazku) *")};
    for (int i = 0; i < 4; ++i) {
        m_options[i] = new QRadioButton(captions[i], group);
        m_options[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        groupLayout->addWidget(m_options[i]);
    }
    // One option is checked from the start, so a search always has a kind even if the user picks
    // none.
    m_options[0]->setChecked(true);

    m_search = new QPushButton(QStringLiteral("Prohledat"), this);
    m_search->setObjectName(QStringLiteral("Command1"));
    // The key field starts empty, so the button stays off until updateSearchButton() finds
    // something to search for.
    m_search->setEnabled(false);
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("Command2"));

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    // The callback passes values on this same scale, ending with finalProgress when every list has
    // been dealt with.
    m_progress->setRange(0, finalProgress);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);

    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(keyLabel);
    keyRow->addWidget(m_key, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_search);
    buttons->addWidget(back);
    buttons->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(group, 1);
    middle->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(keyRow);
    layout->addLayout(middle);
    layout->addWidget(explanation(QStringLiteral("Label2"), QStringLiteral("*) - Vysvětlivky k vyhledávání"), this));
    layout->addWidget(explanation(QStringLiteral("Label3"),
                                  QStringLiteral("JMÉNO (NÁZEV) - obsahují všechny databáze."), this));
    layout->addWidget(explanation(
        QStringLiteral("Label4"),
        QStringLiteral("KRYCÍ JMÉNO - Neobsahují databáze I.Správy SNB. Pro seznam objektových svazků (SNB) je "
                       "nahrazeno vyhledávání podle krycího jména vyhledáváním podle jména (názvu). U seznamu osob "
                       "(SNB) je  nahrazeno vyhledáváním podle názvu svazku."),
        this));
    layout->addWidget(explanation(
        QStringLiteral("Label5"),
        QStringLiteral("DATUM NAROZENÍ - Neobsahue databáze I.Správy SNB pro objektové mirtak. Pro tento seznam "
                       "bude vyhledávání vynecháno."),
        this));
    layout->addWidget(explanation(
        QStringLiteral("Label6"),
        QStringLiteral("REG. ČÍSLO - U archivačních databází se prohledává archivační číslo. U databází I.Správy "
                       "SNB se vyhledává v č. svazku."),
        this));
    layout->addWidget(m_progress);

    // textEdited fires for the user's typing only; a key set from code with setText() would not
    // update the button.
    connect(m_key, &QLineEdit::textEdited, this, &SearchWindow::updateSearchButton);
    // Clicking an option puts the cursor back into the key, so typing can go on at once.
    for (QRadioButton* option : m_options)
        connect(option, &QRadioButton::clicked, m_key, [this] { m_key->setFocus(); });
    connect(m_search, &QPushButton::clicked, this, &SearchWindow::runSearch);
    connect(back, &QPushButton::clicked, this, [this] { m_context.closeWindow(this); });

    m_key->setFocus();
}

void SearchWindow::updateSearchButton()
{
    // Uses the same trimming as runSearch(), so the button is on just when the edited key would be
    // accepted there.
    m_search->setEnabled(!withoutBlanks(m_key->text()).isEmpty());
}

Kind SearchWindow::selectedKind() const
{
    // Index i here belongs to m_options[i]; reordering one list without the other would search the
    // wrong field.
    const Kind kinds[4] = {Kind::Jmeno, Kind::KrJmeno, Kind::DNar, Kind::RCis};
    for (int i = 0; i < 4; ++i)
        if (m_options[i]->isChecked())
            return kinds[i];
    // Reached only if no button is checked, and then gives the same kind as the constructor's
    // default.
    return Kind::Jmeno;
}

// Called back from search::runSearch as it comes to each list, also for a list it skips because
// the list has no field for the kind.
void SearchWindow::setProgress(int value)
{
    m_progress->setValue(value);
    // The search runs within the press of the button; only a repaint shows its progress.
    m_progress->repaint();
}

void SearchWindow::runSearch()
{
    // The key is trimmed again here because the field keeps the text as typed.
    const QString key = withoutBlanks(m_key->text());
    if (key.isEmpty())
        return;
    m_progress->setMaximum(finalProgress);
    // The namespace is needed, as the plain name would find this member function. toStdString()
    // gives UTF-8, the form the key matcher takes. The lambda may hold this because it is called
    // only while the search runs.
    const SearchOutcome outcome = search::runSearch(m_context.workspace(), selectedKind(), key.toStdString(),
                                                    [this](int value) { setProgress(value); });
    // A failure can come before hledat is emptied or in the middle of writing, so the table may
    // hold old hits, none or some. The error text goes to the user, the bar returns to zero and
    // the result window is not opened.
    if (!outcome.ok()) {
        platform::messageBox(m_context.dialogParent(), QString::fromStdString(outcome.error), platform::IconStop,
                             messageTitle);
        m_progress->setValue(0);
        return;
    }
    // Ordering comes before the message and the result window, so the tag for this kind is already
    // built when the results are shown. With no hits there is nothing to order.
    if (outcome.hits > 0)
        search::orderResults(m_context.workspace(), selectedKind());
    // The earlier results are gone by now, as the search empties hledat before scanning. The form
    // stays open so that another key can be tried.
    if (outcome.hits == 0) {
        platform::messageBox(m_context.dialogParent(), QStringLiteral("Záznam nenalezen"), platform::IconExclamation,
                             messageTitle);
        m_progress->setValue(0);
        return;
    }
    platform::messageBox(m_context.dialogParent(), QStringLiteral("Nalezeno %1 záznamů").arg(outcome.hits),
                         platform::IconInformation, messageTitle);
    // The search selects each list it scans, so hledat has to be made the current work area again
    // before the result window opens.
    m_context.workspace().select("hledat");
    m_context.closeWindow(this);
    m_context.openModule(QStringLiteral("fullhledatres"));
}

} // namespace search
