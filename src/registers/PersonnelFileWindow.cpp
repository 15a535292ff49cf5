/*
 * Shows a table of records as a grid and walks it entry by entry. Keys, the wheel and clicks are
 * caught by event filters before the grid acts on them and are turned into moves of the work
 * area's record pointer, done by the functions in namespace personnel. That pointer is the only
 * position kept; refresh then reads the work area again and brings the two labels and the grid's
 * current row into line with it. The view is read-only, and grid rows match record numbers only
 * while the table stays in stored order.
 */
#include "registers/PersonnelFileWindow.h"

#include "engine/Text.h"
#include "engine/WorkArea.h"
#include "platform/MessageBox.h"
#include "platform/TableGridModel.h"
#include "registers/GridKeyCapture.h"
#include "registers/GridMoves.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace registers {

namespace personnel {

bool hasName(const engine::WorkArea& area)
{
    // The end-of-file test comes first, so the field is read only while the pointer stands on a
    // record.
    return !area.eof() && !engine::isBlank(area.field("jmeno").text);
}

std::uint32_t lastRecord(const engine::WorkArea& area)
{
    return area.recordCount();
}

bool previousEntry(engine::WorkArea& area)
{
    // Record 1 has nothing before it, and past the last record there is no entry to go back from;
    // the pointer then stays put and the caller skips its refresh.
    if (area.eof() || area.recno() <= 1)
        return false;
    // The first step is taken unconditionally, so a move that starts on a named record leaves it
    // instead of stopping at once. With names on 5 and 9, record 9 leads through 8, 7 and 6 to 5,
    // while record 7 leads through 6 to 5.
    area.goRecord(area.recno() - 1);
    // Counting starts at 1 because one step is already done: 50 more make the 51 of maxEntrySteps.
    // When they run out, the pointer stays on a record without a name and the move still counts as
    // done.
    for (int step = 1; step < maxEntrySteps; ++step) {
        if (hasName(area) || area.recno() <= 1)
            break;
        area.goRecord(area.recno() - 1);
    }
    return true;
}

bool nextEntry(engine::WorkArea& area)
{
    const std::uint32_t last = lastRecord(area);
    if (area.eof() || area.recno() >= last)
        return false;
    area.goRecord(area.recno() + 1);
    for (int step = 1; step < maxEntrySteps; ++step) {
        // The last record ends the walk even without a name. With 10 records and the last name on
        // 8, a move from 8 stops on 10 and returns true; the next one returns false.
        if (hasName(area) || area.recno() >= last)
            break;
        area.goRecord(area.recno() + 1);
    }
    return true;
}

void goFirst(engine::WorkArea& area)
{
    area.goRecord(1);
}

void goLast(engine::WorkArea& area)
{
    // The last stored record may continue an entry, so this can land on one without a name, unlike
    // a step back, which looks for the name.
    area.goRecord(lastRecord(area));
}

} // namespace personnel

// The personnel-file table in stored order (nothing sets an order on it), one row per record.
class PersonnelFileModel : public platform::TableGridModel {
public:
    // The numbers are positions in the column list given to the base class below, and the widths
    // are set through them; a column added or moved must change in both places.
    enum Column { ColumnJmeno, ColumnOdKdy, ColumnDoKdy, ColumnSoucast, ColumnPopis, ColumnCount };

    explicit PersonnelFileModel(const engine::WorkArea& area, QObject* parent = nullptr)
        : TableGridModel(area,
                         {{"jmeno", "Jméno, Příjmení"},
                          {"od_kdy", "Od kdy"},
                          {"do_kdy", "Do kdy"},
                          {"soucast", "Součást"},
                          {"popis", "Popis činnosti - funkce"}},
                         parent)
    {
    }
};

PersonnelFileWindow::PersonnelFileWindow(frame::AppContext& context, engine::WorkArea& area, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_area(area)
    , m_model(new PersonnelFileModel(area, this))
    , m_grid1(new QTableView(this))
    , m_label1(new QLabel(this))
    , m_label2(new QLabel(this))
    , m_command1(new QPushButton(QStringLiteral("Zarovnat tabulku"), this))
    , m_command2(new QPushButton(QStringLiteral("Zpět"), this))
{
    setObjectName(QStringLiteral("form1"));
    setWindowTitle(QStringLiteral("Seznam zpřístupněných personálních spisů příslušníků StB"));

    m_grid1->setObjectName(QStringLiteral("Grid1"));
    // The model has to be set before the widths below, since the header ignores a width for a
    // column it does not have yet.
    m_grid1->setModel(m_model);
    m_grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid1->setTabKeyNavigation(false);
    m_grid1->setShowGrid(true);
    m_grid1->setWordWrap(false);
    m_grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_grid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_grid1->verticalHeader()->hide();
    m_grid1->verticalHeader()->setDefaultSectionSize(m_grid1->fontMetrics().height() + 6);
    m_grid1->horizontalHeader()->setHighlightSections(false);
    // With -1 the header measures all rows when it fits columns to their contents, not just a
    // sample, so alignColumns takes longer as the table grows.
    m_grid1->horizontalHeader()->setResizeContentsPrecision(-1);
    m_grid1->setColumnWidth(PersonnelFileModel::ColumnJmeno, 220);
    m_grid1->setColumnWidth(PersonnelFileModel::ColumnOdKdy, 90);
    m_grid1->setColumnWidth(PersonnelFileModel::ColumnDoKdy, 90);
    m_grid1->setColumnWidth(PersonnelFileModel::ColumnSoucast, 200);
    m_grid1->horizontalHeader()->setStretchLastSection(true);
    // The current row stays marked while the focus is elsewhere.
    QPalette palette = m_grid1->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    m_grid1->setPalette(palette);

    // Keys, wheel and clicks are the window's own: the grid's handling of them is suppressed.
    m_grid1->installEventFilter(this);
    // Qt calls the filter installed last first, so this one sees a key before the window's own
    // filter above. That leaves the window's filter the keys it lets through, such as Alt with a
    // letter. The grid is its parent and deletes it.
    new GridKeyCapture(*m_grid1, [this](const QKeyEvent& key) { handleKey(key); });
    m_grid1->viewport()->installEventFilter(this);
    m_grid1->verticalScrollBar()->installEventFilter(this);
    m_grid1->horizontalScrollBar()->installEventFilter(this);

    auto* label4 = new QLabel(QStringLiteral("Jméno :"), this);
    label4->setObjectName(QStringLiteral("Label4"));
    auto* label3 = new QLabel(QStringLiteral("OEC :"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label2->setObjectName(QStringLiteral("Label2"));
    QFont bold = m_label1->font();
    bold.setBold(true);
    m_label1->setFont(bold);
    m_label2->setFont(bold);
    m_label1->setMinimumWidth(240);
    m_label2->setMinimumWidth(100);

    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command2->setObjectName(QStringLiteral("Command2"));
    // The buttons take the focus by a click only, never by Tab.
    m_command1->setFocusPolicy(Qt::ClickFocus);
    m_command2->setFocusPolicy(Qt::ClickFocus);
    m_command1->setAutoDefault(false);
    m_command2->setAutoDefault(false);
    connect(m_command1, &QPushButton::clicked, this, &PersonnelFileWindow::alignColumns);
    connect(m_command2, &QPushButton::clicked, this, [this] { m_context.closeWindow(this); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(label4);
    bottom->addWidget(m_label1, 1);
    bottom->addSpacing(16);
    bottom->addWidget(label3);
    bottom->addWidget(m_label2);
    bottom->addSpacing(24);
    bottom->addWidget(m_command1);
    bottom->addWidget(m_command2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_grid1, 1);
    layout->addLayout(bottom);
    // Focus given to the window itself lands on the grid, where the keys are handled.
    setFocusProxy(m_grid1);
    resize(1000, 600);
}

PersonnelFileWindow::~PersonnelFileWindow() = default;

void PersonnelFileWindow::refresh()
{
    m_label1->setText(QString::fromStdString(m_area.field("jmeno").text));
    m_label2->setText(QString::fromStdString(m_area.field("oec").text));
    showCurrentRow();
    m_grid1->viewport()->update();
}

void PersonnelFileWindow::showCurrentRow()
{
    QItemSelectionModel* selection = m_grid1->selectionModel();
    if (m_area.eof()) {
        // Clearing drops the current index together with the selection, so no row looks current
        // while the pointer is past the last record.
        selection->clear();
        return;
    }
    // Record numbers start at 1 and rows at 0: record 12 is row 11.
    const QModelIndex index = m_model->index(static_cast<int>(m_area.recno()) - 1, 0);
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_grid1->scrollTo(index);
}

void PersonnelFileWindow::alignColumns()
{
    m_grid1->resizeColumnsToContents();
    // The click moved the focus to the button; without giving it back, the arrow keys would no
    // longer reach the grid.
    m_grid1->setFocus(Qt::OtherFocusReason);
}

void PersonnelFileWindow::windowActivated()
{
    m_grid1->setFocus(Qt::ActiveWindowFocusReason);
}

bool PersonnelFileWindow::event(QEvent* event)
{
    // Qt passes WindowActivate on to child widgets too, so the isWindow test keeps an embedded
    // window from taking the focus whenever its top-level window is activated.
    if (event->type() == QEvent::WindowActivate && isWindow())
        windowActivated();
    return QWidget::event(event);
}

void PersonnelFileWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The pointer belongs to the work area and can move while this window is hidden, so the
    // position is read again on each show.
    refresh();
}

bool PersonnelFileWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == m_grid1) {
            // A key that arrives here with Alt held yields no move, but true is returned all the
            // same, so the table view's own key handling never sees it.
            handleKey(static_cast<const QKeyEvent&>(*event));
            return true;
        }
        break;
    case QEvent::Wheel:
        // The filter sits on the grid, its viewport and both scroll bars, so the wheel over any of
        // them moves the pointer and never scrolls by itself.
        handleWheel(static_cast<const QWheelEvent&>(*event));
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (watched == m_grid1->viewport())
            return handleMousePress(static_cast<const QMouseEvent&>(*event));
        break;
    case QEvent::MouseMove:
        // No dragging of the selection: the current row is the table's current record.
        if (watched == m_grid1->viewport())
            return true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void PersonnelFileWindow::handleKey(const QKeyEvent& event)
{
    // The keys are read as in the register windows: the plain keys only, the keypad's included.
    const std::optional<GridMove> move = gridMoveForKey(event.key(), event.modifiers());
    if (!move)
        return;
    switch (*move) {
    case GridMove::Up:
        if (personnel::previousEntry(m_area))
            refresh();
        break;
    case GridMove::Down:
        if (personnel::nextEntry(m_area))
            refresh();
        break;
    case GridMove::Home:
        personnel::goFirst(m_area);
        refresh();
        break;
    case GridMove::End:
        personnel::goLast(m_area);
        refresh();
        break;
    case GridMove::PageUp:
    case GridMove::PageDown:
        break;   // this window has no page keys
    }
}

void PersonnelFileWindow::handleWheel(const QWheelEvent& event)
{
    const int delta = event.angleDelta().y();
    // Only the sign counts: each event moves one entry however large its delta, and a purely
    // horizontal turn, with a vertical delta of 0, moves nothing.
    if (delta < 0) {
        if (personnel::nextEntry(m_area))
            refresh();
    } else if (delta > 0) {
        if (personnel::previousEntry(m_area))
            refresh();
    }
}

bool PersonnelFileWindow::handleMousePress(const QMouseEvent& event)
{
    const QModelIndex index = m_grid1->indexAt(event.position().toPoint());
    // Swallowing the press keeps the grid from changing its selection where the pointer does not
    // follow.
    if (event.button() != Qt::LeftButton || !index.isValid())
        return true;
    m_area.goRecord(static_cast<std::uint32_t>(index.row()) + 1);
    // On a record without a name the pointer moves but the labels keep their text, so they can go
    // on showing the name of the entry clicked into.
    if (personnel::hasName(m_area))
        refresh();
    return false;   // the grid marks the clicked row itself
}

QWidget* createPersonnelFileWindow(frame::AppContext& context, const frame::ModuleArgs&)
{
    engine::WorkArea* area = context.workspace().area("zpmirtak");
    if (!area) {
        platform::messageBox(context.dialogParent(), QStringLiteral("Tabulka zpmirtak není otevřena."),
                             platform::IconStop, QStringLiteral("Seznam zpřístupněných personálních spisů"));
        return nullptr;
    }
    // The window holds a reference to the work area, so the area must outlive it.
    return new PersonnelFileWindow(context, *area);
}

} // namespace registers
