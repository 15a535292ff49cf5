/*
 * Puts a RegisterDefinition on the screen as a window whose one piece of shared state is the
 * record pointer of m_area. Keys, clicks, letters, page buttons and the find dialog move that
 * pointer, and refresh() then redraws the grid row, the heading and the detail panel from it; the
 * widgets keep no position of their own for the others to follow. The constructor opens the table
 * first, then builds the parts in a fixed order, since later steps use widgets made by earlier
 * ones. When the window was opened from a search hit, "Zavřít" leads back to that hit.
 */
#include "registers/RegisterWindow.h"

#include "engine/WorkArea.h"
#include "platform/BalloonTip.h"
#include "platform/MessageBox.h"
#include "registers/DetailPanel.h"
#include "registers/PlainPanel.h"
#include "registers/RegisterPictures.h"
#include "registers/FindDialog.h"
#include "registers/GridMoves.h"
#include "registers/RegisterGrid.h"
#include "registers/RegisterGridModel.h"
#include "registers/UnitCodeLookup.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace registers {

namespace {

const QString kTableControl = "Ovládání Tabulky";

// The letter bar as the reader sees it, in the order of the Czech alphabet.
const QStringList kAlphabet = {"A", "B", "C", "Č", "D", "E", "F", "G", "H", "Ch", "I", "J", "K", "L", "M", "N",
                               "O", "P", "R", "Ř", "S", "Š", "T", "Ť", "U", "V", "W", "X", "Y", "Z", "Ž"};

QPushButton* pictureButton(const char* object, QStyle::StandardPixmap picture, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(object);
    button->setIcon(registerPicture(picture));
    button->setMinimumWidth(40);
    return button;
}

} // namespace

// The position in this list fixes the object name, not the place on screen: the caption at index i
// belongs to Command(i + 3). "Č" at index 6 is Command9, "Ž" at index 24 is Command27. Reordering
// the list renames the buttons. Each caption must also stand in kAlphabet, from which
// buildLetterBar takes its place.
const QStringList& RegisterWindow::letterCaptions()
{
    static const QStringList captions = {"A", "I", "B", "F", "C", "G", "Č", "Ch", "H", "E", "D",
                                         "L", "K", "J", "M", "Ť", "T", "Š", "S", "Ř", "R", "P",
                                         "O", "N", "Ž", "Z", "Y", "X", "W", "V", "U"};
    return captions;
}

QString RegisterWindow::notesExplanation()
{
    // Keeps a one-letter preposition on the same line as the word after it when the message box
    // wraps the text. One arg() call fills every %1 in its string, so a line with two such places
    // needs no second call.
    const QChar nbsp(0x00A0);
    const QStringList lines = {
        QString("\tU záznamu označeném v%1Poznámce1 symbolem „ * “ – Ministerstvo vnitra disponuje pravomocným "
                "rozsudkem týkající se uvedené osoby, kterým").arg(nbsp),
        QString("se určuje, že její evidence jako osoby uvedené v §2 odst. 1 písm. b) zákona č. 451/1991 Sb. je "
                "neoprávněná (případně rozhodnutím obsahově podobným)."),
        QString("Toto označení (nebo jeho absence) má pouze informativní charakter a nemůže být proto použito "
                "jako průkazní materiál pro úřední jednání."),
        QString("V%1případě, že se domníváte, že je toto označení chybné, nebo že v%1některém případě takové "
                "označení chybí, obraťte se prosím na ministerstvo vnitra.").arg(nbsp),
        QString("Toto označení rovněž může být v%1budoucnu doplňováno v%1případech, kdy bude soudem o "
                "neoprávněnosti evidence konkrétní osoby teprve rozhodnuto.").arg(nbsp),
        QString(),
        QString("\tU záznamu označeném v%1Poznámce2 symbolem „ ** + číslo “ – Osoba označená tímto symbolem "
                "předala ministerstvu vyjádření k%1obsahu svazku").arg(nbsp),
        QString("nebo faktu registrace ve smyslu odst. 2 § 10a zákona č. 107/2002 Sb."),
    };
    return lines.join('\n');
}

// The window is returned without a parent. It carries WA_DeleteOnClose, so closing it also frees
// it, and the caller must not keep the pointer beyond that.
RegisterWindow* RegisterWindow::create(frame::AppContext& context, const RegisterDefinition& definition,
                                       const frame::ModuleArgs& args)
{
    engine::WorkArea* area = context.workspace().area(definition.table.toStdString());
    if (!area) {
        platform::messageBox(context.dialogParent(),
                             QString("Tabulka „%1“ není otevřena, seznam nelze zobrazit.").arg(definition.table),
                             platform::IconStop, "Mirtak");
        return nullptr;
    }
    return new RegisterWindow(context, definition, *area, args);
}

// Definition, work area and context are held by reference and must outlive the window. The build
// order matters: open() sets the table's order before the model is made over it, m_tip must exist
// when buildButtons connects the tip switch, m_detail when buildButtons looks for Container8, and
// all the buttons when buildLayout and buildTips use them. refresh() comes last because it writes
// to the grid, the heading and the detail panel.
RegisterWindow::RegisterWindow(frame::AppContext& context, const RegisterDefinition& definition,
                               engine::WorkArea& area, const frame::ModuleArgs& args, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_definition(definition)
    , m_area(area)
{
    setObjectName("Form1");
    setAttribute(Qt::WA_DeleteOnClose);
    open(args);

    m_tip = new platform::BalloonTip(this);
    QWidget* heading = buildHeading();
    buildGrid();
    m_detail = std::make_unique<DetailPanel>(m_definition.detail, this);
    // The lambda keeps the index and not the lookup itself; lookUpUnit reads the entry again at
    // the click, so the panel's list must keep its order while the window lives.
    for (std::size_t i = 0; i < m_detail->lookups().size(); ++i)
        connect(m_detail->lookups()[i].button, &QPushButton::clicked, this, [this, i] { lookUpUnit(i); });
    QWidget* letterBar = buildLetterBar();
    QWidget* sortGroup = buildSortSwitch();
    buildButtons();
    buildLayout(heading, letterBar, sortGroup);
    buildTips();
    refresh();
}

// Without nVeta the pointer stays on the record where the table was left. Without hlVeta the
// return mark stays empty, and closeByButton then just closes the window.
void RegisterWindow::open(const frame::ModuleArgs& args)
{
    // Select the table, set the initial order (the pointer stays), the caption with the count
    // taken now, then the record and the return mark from the parameters.
    m_context.workspace().select(m_area.alias());
    m_area.setOrder(m_definition.openingSort().order.toStdString());
    setWindowTitle(QString("%1 (%2 záznamů)").arg(m_definition.captionTitle).arg(m_area.recordCount()));
    if (args.nVeta) {
        const int recno = *args.nVeta;
        // In a table of 500 records, 1 to 500 go to that record, while 0, -3 and 501 go past the
        // end, where refresh() shows an empty heading. The test for at least 1 comes first, so a
        // negative number never reaches the unsigned cast, which would turn it into a huge one.
        if (recno >= 1 && static_cast<std::uint32_t>(recno) <= m_area.recordCount())
            m_area.goRecord(static_cast<std::uint32_t>(recno));
        else
            m_area.goEof();
    }
    if (args.hlVeta)
        m_tag = QString::number(*args.hlVeta);
    setProperty("Tag", m_tag);
}

void RegisterWindow::buildGrid()
{
    m_model = new RegisterGridModel(m_area, m_definition.columns, this);
    m_grid = new RegisterGrid(this);
    m_grid->setModel(m_model);
    // With autoFitColumns off, a double click on a divider must leave the column width alone.
    if (!m_definition.options.autoFitColumns) {
        // The view fits a column to a double click on its divider through a connection of its
        // own; drop whatever connects that signal to the view, however the toolkit made it.
        [[maybe_unused]] const bool dropped =
            disconnect(m_grid->horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, m_grid, nullptr);
        // The disconnect stands outside the assertion because Q_ASSERT vanishes in release builds
        // and the connection has to be dropped there too. The assertion reports in a debug build
        // that there was no such connection to drop.
        Q_ASSERT(dropped);
    }
    connect(m_grid, &RegisterGrid::keyPressed, this, &RegisterWindow::gridKey);
    connect(m_grid, &RegisterGrid::rowClicked, this, &RegisterWindow::rowClicked);
}

// Buttons the definition doesn't ask for are not made and their members stay null; buildLayout and
// buildTips test for that before they use them.
void RegisterWindow::buildButtons()
{
    m_close = new QPushButton("Zavřít", this);
    m_close->setObjectName("Command1");
    connect(m_close, &QPushButton::clicked, this, &RegisterWindow::closeByButton);
    if (m_definition.options.legendButton) {
        m_legend = new QPushButton("Vysvětlivky", this);
        m_legend->setObjectName("Command2");
        connect(m_legend, &QPushButton::clicked, this, &RegisterWindow::openLegend);
    }
    if (m_definition.options.unitListButton) {
        m_unitList = new QPushButton("Číselník útvarů", this);
        m_unitList->setObjectName("Command3");
        connect(m_unitList, &QPushButton::clicked, this, &RegisterWindow::openUnitList);
    }

    // "Hledat" and the notes explanation stand in Container8, which every window has.
    QWidget* container8 = m_detail->container("Container8");
    // A debug build stops here when the definition lacks Container8. A release build carries on
    // with the window itself as parent, and buildLayout then puts the row with "Hledat" among the
    // bottom buttons if the panel has no layout for it.
    Q_ASSERT(container8);
    if (!container8)
        container8 = this;
    m_find = new QPushButton("Hledat", container8);
    m_find->setObjectName("Command4");
    m_find->setIcon(registerPicture(QStyle::SP_FileDialogContentsView));
    connect(m_find, &QPushButton::clicked, this, &RegisterWindow::find);
    if (m_definition.options.notesExplanation) {
        m_notes = new QPushButton(container8);
        m_notes->setObjectName("Command5");
        m_notes->setIcon(registerPicture(QStyle::SP_MessageBoxInformation));
        m_notes->setFixedSize(30, 26);
        connect(m_notes, &QPushButton::clicked, this, &RegisterWindow::showNotes);
    }

    m_tipSwitch = new QCheckBox("Zobrazit tipy", this);
    m_tipSwitch->setObjectName("Check1");
    m_tipSwitch->setChecked(true);
    m_tipSwitch->setFocusPolicy(Qt::ClickFocus);   // skipped by Tab
    // Connected after setChecked(true), so the initial tick sends no signal to the tip.
    connect(m_tipSwitch, &QCheckBox::toggled, m_tip, &platform::BalloonTip::setEnabled);
}

// Defined here and not in the header, because the unique_ptr needs the full DetailPanel type to
// delete it and the header only declares the name.
RegisterWindow::~RegisterWindow() = default;

// The box is read-only and not disabled, so the name can still be selected and copied. refresh()
// fills it.
QWidget* RegisterWindow::buildHeading()
{
    auto* container = new PlainPanel(this);
    container->setObjectName("Container1");
    m_heading = new QLineEdit(container);
    container->addBox(m_heading);
    m_heading->setObjectName("Text1");
    m_heading->setProperty("field", "jmeno");
    m_heading->setReadOnly(true);
    QFont font = m_heading->font();
    font.setBold(true);
    // A 10 point font becomes 14 point.
    font.setPointSizeF(font.pointSizeF() * 1.4);
    m_heading->setFont(font);
    auto* layout = new QHBoxLayout(container);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(m_heading);
    return container;
}

// Lays the letters out in two rows in alphabetical order, though the buttons are created in the
// order of letterCaptions(), with the four page buttons centred below.
QWidget* RegisterWindow::buildLetterBar()
{
    auto* container = new PlainPanel(this);
    container->setObjectName("Container5");
    m_letterBar = container;

    auto* letters = new QGridLayout;
    letters->setSpacing(2);
    const QStringList& captions = letterCaptions();
    // Half the alphabet, rounded up: 31 letters give 16 to a row, so the second row holds 15.
    const int perRow = (static_cast<int>(kAlphabet.size()) + 1) / 2;
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QPushButton(captions[i], container);
        button->setObjectName(QStringLiteral("Command%1").arg(i + 3));
        button->setMinimumWidth(26);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The place in the alphabet gives row and column: "Č" is at 3 and goes to row 0, column 3;
        // "Ž" is at 30 and goes to row 1, column 14.
        const int place = static_cast<int>(kAlphabet.indexOf(captions[i]));
        letters->addWidget(button, place / perRow, place % perRow);
        const QString caption = captions[i];
        connect(button, &QPushButton::clicked, this, [this, caption] { letterClicked(caption); });
    }

    // These names lie on both sides of the letters' Command3 to Command33. Names such as Command1
    // are unique only inside their container: the "Zavřít" button and the first sort button carry
    // it too, so a search by name has to start from the right container.
    m_pageButtons[0] = pictureButton("Command1", QStyle::SP_MediaSkipBackward, container);
    m_pageButtons[1] = pictureButton("Command2", QStyle::SP_MediaSeekBackward, container);
    m_pageButtons[2] = pictureButton("Command34", QStyle::SP_MediaSeekForward, container);
    m_pageButtons[3] = pictureButton("Command35", QStyle::SP_MediaSkipForward, container);
    // Paired by index with m_pageButtons, so both lists must keep the same order.
    const GridMove moves[4] = {GridMove::Home, GridMove::PageUp, GridMove::PageDown, GridMove::End};
    auto* pages = new QHBoxLayout;
    pages->addStretch(1);
    for (int i = 0; i < 4; ++i) {
        pages->addWidget(m_pageButtons[i]);
        // Captured by value, since the array is gone by the time a button is clicked.
        const GridMove pageMove = moves[i];
        connect(m_pageButtons[i], &QPushButton::clicked, this, [this, pageMove] {
            move(pageMove);
            focusGrid();
        });
    }
    pages->addStretch(1);

    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addLayout(letters);
    layout->addLayout(pages);
    return container;
}

QWidget* RegisterWindow::buildSortSwitch()
{
    auto* group = new PlainPanel(this);
    group->setObjectName("Commandgroup1");
    auto* layout = new QHBoxLayout(group);
    layout->setContentsMargins(3, 3, 3, 3);
    for (int button = 0; button < 2; ++button) {
        m_sort[button] = new QPushButton(m_definition.sortButtons[button].caption, group);
        m_sort[button]->setObjectName(QStringLiteral("Command%1").arg(button + 1));
        // The button of the order in force is disabled, which also marks it as the current choice.
        // openingButton counts from 1 while the loop counts from 0: with openingButton 1, button 0
        // starts disabled and button 1 enabled.
        m_sort[button]->setEnabled(button + 1 != m_definition.openingButton);
        layout->addWidget(m_sort[button]);
        connect(m_sort[button], &QPushButton::clicked, this, [this, button] { sortClicked(button + 1); });
    }
    return group;
}

void RegisterWindow::buildLayout(QWidget* heading, QWidget* letterBar, QWidget* sortGroup)
{
    auto* sortLabel = new QLabel(" Řadit podle ", this);
    sortLabel->setObjectName("Label1");

    auto* sortRow = new QHBoxLayout;
    sortRow->addWidget(sortLabel);
    sortRow->addWidget(sortGroup);
    sortRow->addStretch(1);
    sortRow->addWidget(m_tipSwitch);

    auto* left = new QVBoxLayout;
    left->addWidget(m_grid, 1);
    left->addWidget(letterBar);
    left->addLayout(sortRow);

    auto* findRow = new QHBoxLayout;
    findRow->addWidget(m_find);
    findRow->addStretch(1);
    if (m_notes)
        findRow->addWidget(m_notes);
    // Adds the row below the last one in use, across four columns. Adding it gives findRow a
    // parent, and the test further down relies on that.
    if (QGridLayout* container8 = m_detail->layoutOf("Container8"))
        container8->addLayout(findRow, container8->rowCount(), 0, 1, 4);

    auto* right = new QVBoxLayout;
    right->addWidget(heading);
    // Container8 alone gets a stretch factor, so it takes the spare height and the other
    // containers keep theirs.
    for (QFrame* container : m_detail->containers())
        right->addWidget(container, container->objectName() == u"Container8" ? 1 : 0);
    auto* buttons = new QHBoxLayout;
    // Still without a parent means that Container8 had no layout to take the row; it goes here so
    // that "Hledat" is laid out in either case.
    if (!findRow->parent())
        buttons->addLayout(findRow);
    if (m_unitList)
        buttons->addWidget(m_unitList);
    if (m_legend)
        buttons->addWidget(m_legend);
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    right->addLayout(buttons);

    auto* body = new QHBoxLayout;
    // Equal stretch factors share the spare width evenly between the grid side and the detail
    // side.
    body->addLayout(left, 1);
    body->addLayout(right, 1);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(8, 8, 8, 8);
    main->addLayout(body, 1);
}

// Registers the text under the control's address and has the control's events pass through
// eventFilter. A second call for the same control replaces its tip.
void RegisterWindow::addTip(QWidget* control, const QString& text, const QString& title, int position, bool hideOnLeave)
{
    m_tips[control] = Tip{text, title, position, hideOnLeave};
    control->installEventFilter(this);
}

void RegisterWindow::buildTips()
{
    addTip(m_pageButtons[0], "Přechod na začátak tabulky (také klávesa HOME).", kTableControl);
    addTip(m_pageButtons[1], "Přechod o stránku zpět v tabulce (také klávesa PgUp).", kTableControl);
    addTip(m_pageButtons[2], "Přechod o stránku vpřed v tabulce (také klávesa PgDown).", kTableControl);
    addTip(m_pageButtons[3], "Přechod na konec tabulky (také klávesa END).", kTableControl);
    addTip(m_tipSwitch, "Skrýt / Zobrazit tyto balonové tipy.", "Balonové Tipy");
    addTip(m_find, m_definition.findTip, "Vyhledávání");
    for (int button = 0; button < 2; ++button)
        addTip(m_sort[button], m_definition.sortButtons[button].tip, kTableControl);
    if (m_legend)
        addTip(m_legend, "Zobrazí se okno s vysvětlivky zkratek druhů svazků.", "Druhy svazků");
    if (m_notes)
        addTip(m_notes, "Vysvětlivky k poznámkám.", "Poznámka 1 a 2");
    if (m_unitList)
        addTip(m_unitList, "Zobrazí se okno s číselníkem útvarů.", "Číselník útvarů");
    for (const DetailPanel::Lookup& lookup : m_detail->lookups())
        addTip(lookup.button, "Zobrazí se Útvar odpovídající číslu.", "Číselník útvarů");
    // The letter-bar tip stands at the pointer and stays until its own delay or another tip.
    if (m_definition.options.letterBarTip)
        addTip(m_letterBar, "Přechod na záznamy začínající příslušným písmenem.", kTableControl,
               platform::BalloonTip::AtPointer, false);
}

// Shows and hides the tips for the controls known to m_tips. It only watches: the event goes on to
// the control, so hover effects keep working.
bool RegisterWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        auto it = m_tips.find(watched);
        if (it != m_tips.end()) {
            // Only addTip fills the map, and only with widgets, which is why watched can be cast
            // to QWidget below.
            const Tip& tip = it->second;
            if (event->type() == QEvent::Enter)
                m_tip->showTip(static_cast<QWidget*>(watched), tip.text, tip.title,
                               platform::BalloonTip::InformationIcon, tip.position);
            else if (tip.hideOnLeave)
                m_tip->hideTip();
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool RegisterWindow::event(QEvent* event)
{
    // Inside the main window the frame reports activation; alone (tests) the window does.
    if (event->type() == QEvent::WindowActivate && isWindow())
        windowActivated();
    return QWidget::event(event);
}

// The workspace is shared, and another window may have selected its own table or moved this
// table's pointer in the meantime. So the table is selected again and the display is read anew
// before the grid gets the keys.
void RegisterWindow::windowActivated()
{
    m_context.workspace().select(m_area.alias());
    refresh();
    m_grid->setFocus(Qt::ActiveWindowFocusReason);
}

QSize RegisterWindow::sizeHint() const
{
    // As large as a reader wants it; the frame fits it into the main window's free area.
    return QSize(1600, 900).expandedTo(minimumSizeHint());
}

void RegisterWindow::move(GridMove gridMove)
{
    applyMove(m_area, gridMove);
    refresh();
}

// A key that stands for no move leaves the pointer alone; the refresh still puts the grid back on
// the pointer's row.
void RegisterWindow::gridKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (const std::optional<GridMove> gridMove = gridMoveForKey(key, modifiers))
        applyMove(m_area, *gridMove);
    refresh();
}

void RegisterWindow::rowClicked(int row)
{
    // A grid row is a place in the current order, not a record number, so the model has to
    // translate it.
    m_area.goRecord(m_model->recnoAt(row));
    refresh();
}

void RegisterWindow::letterClicked(const QString& caption)
{
    seekLetter(m_area, caption);
    refresh();
    focusGrid();
}

// The parameter counts from 1, like openingButton.
void RegisterWindow::sortClicked(int button)
{
    const SortButton& sort = m_definition.sortButtons[button - 1];
    m_sort[button - 1]->setEnabled(false);
    // The index of the other button: for button 1 it is 2 - 1 = 1, for button 2 it is 2 - 2 = 0.
    m_sort[2 - button]->setEnabled(true);
    m_area.setOrder(sort.order.toStdString());
    // Must follow setOrder, so that the model takes up the new order, and come before refresh(),
    // which asks the model for the row of the current record.
    m_model->orderChanged();
    refresh();
    focusGrid();
}

void RegisterWindow::find()
{
    engine::Workspace& workspace = m_context.workspace();
    // The dialog works on the selected area, so this window's table has to be the selected one
    // first.
    workspace.select(m_area.alias());
    FindDialog dialog(*workspace.selected(), m_context.dialogParent());
    m_context.execModal(dialog);
    // Done whatever the dialog's outcome, since the pointer may have moved while it was open.
    refresh();
    focusGrid();
}

void RegisterWindow::openLegend()
{
    m_context.openSingle("zkratkymirtak", frame::Opening::KeepFocus);
    focusGrid();
}

void RegisterWindow::openUnitList()
{
    m_context.openSingle("cutv", frame::Opening::KeepFocus);
    focusGrid();
}

void RegisterWindow::showNotes()
{
    platform::messageBox(m_context.dialogParent(), notesExplanation(), platform::IconInformation,
                         "Vysvětlivky k poznámkám");
}

// Reads the three code parts from the current register record and shows the unit's text. A blank
// first part or a code without a match gives no message; the grid just gets the keys back.
void RegisterWindow::lookUpUnit(std::size_t lookup)
{
    const auto& fields = m_detail->lookups()[lookup].fields;
    const UnitCode code{m_area.field(fields[0].toStdString()), m_area.field(fields[1].toStdString()),
                        m_area.field(fields[2].toStdString())};
    if (const std::optional<QString> popis = lookUpUnitCode(m_context.workspace(), m_definition.table, code))
        platform::messageBox(m_context.dialogParent(), *popis, platform::IconInformation, "Příslušný útvar");
    focusGrid();
}

// The window may be deleted by closeWindow, so the context and the mark are taken into locals
// first and no member may be touched afterwards. A window opened with hlVeta 7 has the mark "7"
// and hands 7 on as cZpet, the record that ResultWindow opens on. With an empty mark nothing is
// opened.
void RegisterWindow::closeByButton()
{
    frame::AppContext& context = m_context;
    const QString mark = m_tag;
    context.closeWindow(this);
    if (!mark.isEmpty()) {
        frame::ModuleArgs args;
        args.cZpet = mark.toInt();
        context.openModule("fullhledatres", args);
    }
}

// Every action that moves the pointer or changes the order must end here, or grid, heading and
// details would show different records. Past the last record no name is read and the heading is
// emptied.
void RegisterWindow::refresh()
{
    m_grid->showPointerRow(m_model->rowOfCurrentRecord());
    const QString name = m_area.eof() ? QString() : QString::fromStdString(m_area.field("jmeno").text);
    // Setting an unchanged text would still drop the reader's selection in the box. After a change
    // the cursor goes to the start, so that a long name shows its beginning and not its end.
    if (m_heading->text() != name) {
        m_heading->setText(name);
        m_heading->setCursorPosition(0);
    }
    m_detail->refresh(m_area);
}

void RegisterWindow::focusGrid()
{
    // A window opened from here (the legend, the unit code list) must not keep the keys.
    if (QWidget* top = window(); top && !top->isActiveWindow())
        top->activateWindow();
    m_grid->setFocus(Qt::OtherFocusReason);
}

} // namespace registers
