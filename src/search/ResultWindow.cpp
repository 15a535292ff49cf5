/*
 * Shows the hits in the table hledat and opens the register record behind one of them. The table's
 * record pointer is the current hit: the grid's selection moves it, and openHit reads the hit from
 * it. The controls are built first, then open() chooses record and order, attaches the model and
 * selects the row. The hit's record number travels to the register window as hlVeta and can come
 * back as cZpet, so the reader returns to the same hit.
 */
#include "search/ResultWindow.h"

#include "engine/WorkArea.h"
#include "search/ResultModel.h"
#include "search/core/ResultOrder.h"

#include <algorithm>
#include <iterator>

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace search {

// m_hledat is null when the table is not open. The window still appears, with a count of 0 and no
// model, so each method that can run in that state has to test the pointer.
ResultWindow::ResultWindow(frame::AppContext& context, std::optional<int> cZpet, QWidget* parent)
    : QWidget(parent), m_context(context), m_hledat(context.workspace().area("hledat"))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Výsledek vyhledávání"));
    buildControls();
    open(cZpet);
}

// Has to run before open(), which writes to m_grid, m_key and m_count.
void ResultWindow::buildControls()
{
    auto* note = new QLabel(QStringLiteral("Vzhledem k rozmanitosti údajů každé databáze je zde uvedeno jen pár "
                                           "shodných položek, pro detaily otevřete příslušný seznam."),
                            this);
    note->setObjectName(QStringLiteral("Label1"));
    note->setWordWrap(true);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setShowGrid(true);
    m_grid->verticalHeader()->hide();
    // One line a hit, and fixed row heights: the grid never measures its rows.
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto* keyCaption = new QLabel(QStringLiteral("Vyhledávací kritérium :"), this);
    keyCaption->setObjectName(QStringLiteral("Label2"));
    m_key = new QLabel(this);
    m_key->setObjectName(QStringLiteral("Label3"));
    auto* countCaption = new QLabel(QStringLiteral("Počet vyhledaných záznamů :"), this);
    countCaption->setObjectName(QStringLiteral("Label4"));
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("Label5"));

    auto* goTo = new QPushButton(QStringLiteral("Přejít na záznam v příslušné databázi"), this);
    goTo->setObjectName(QStringLiteral("Command2"));
    auto* close = new QPushButton(QStringLiteral("Zavřít"), this);
    close->setObjectName(QStringLiteral("Command1"));
    auto* back = new QPushButton(QStringLiteral("Zpět na vyhledávání"), this);
    back->setObjectName(QStringLiteral("Command3"));

    auto* info = new QHBoxLayout;
    info->addWidget(keyCaption);
    info->addWidget(m_key, 1);
    info->addWidget(countCaption);
    info->addWidget(m_count);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(goTo);
    buttons->addStretch(1);
    buttons->addWidget(back);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(m_grid, 1);
    layout->addLayout(info);
    layout->addLayout(buttons);

    connect(goTo, &QPushButton::clicked, this, &ResultWindow::openHit);
    // The clicked row is made the current record before openHit reads the pointer. m_model is set
    // only once open() has found the table, so testing it covers m_hledat too.
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (m_model && index.isValid())
            m_hledat->goRecord(m_model->recnoAt(index.row()));
        openHit();
    });
    connect(close, &QPushButton::clicked, this, [this] { m_context.closeWindow(this); });
    connect(back, &QPushButton::clicked, this, [this] {
        m_context.closeWindow(this);
        m_context.openModule(QStringLiteral("fullhledat"));
    });
    // The reader's keys move between the hits from the first moment.
    m_grid->setFocus();
}

QSize ResultWindow::sizeHint() const
{
    // Room for the six columns; the frame fits the window into the main window's free area.
    return QSize(1280, 720).expandedTo(minimumSizeHint());
}

// The steps depend on each other: the hit's hlorder decides the order, the order decides which hit
// comes first, and the model is made over the table only when both are settled.
void ResultWindow::open(std::optional<int> cZpet)
{
    if (!m_hledat) {
        m_count->setText(QStringLiteral("%1").arg(0, 10));
        return;
    }
    m_context.workspace().select("hledat");
    const std::uint32_t count = m_hledat->recordCount();
    // The number is padded on the left to ten characters: 42 gets eight spaces before it.
    m_count->setText(QStringLiteral("%1").arg(count, 10));

    // A row number that names no hit (the table was refilled meanwhile) opens on the first hit.
    const bool rowGiven = cZpet && *cZpet >= 1 && static_cast<std::uint32_t>(*cZpet) <= count;
    if (rowGiven)
        m_hledat->goRecord(static_cast<std::uint32_t>(*cZpet));

    // All hits of one search share key and kind; with no current hit the first one speaks for them.
    const std::uint32_t current = !m_hledat->eof() ? m_hledat->recno() : (count > 0 ? 1 : 0);
    std::string klic, hlorder;
    // Past the end of a filled table record 1 is read; for an empty table current is 0, nothing is
    // read and the key label stays blank.
    if (current > 0) {
        const engine::DbfTable& table = m_hledat->table();
        klic = table.value(current, table.fieldIndex("klic")).text;
        hlorder = table.value(current, table.fieldIndex("hlorder")).text;
    }
    m_key->setText(QString::fromStdString(klic));

    // When hlorder names no known order, the table keeps the order it has and no column is tinted.
    const std::optional<ResultOrder> order = resultOrderFor(hlorder);
    if (order)
        m_hledat->setOrder(order->tag);
    // Comes after setOrder, so the window opens on the first hit of that order, which need not be
    // record 1.
    if (!rowGiven)
        m_hledat->goTop();

    m_model = new ResultModel(*m_hledat, order ? order->column : -1, this);
    m_grid->setModel(m_model);
    // Every column as wide as its header and its texts need; the name takes what is left. The
    // texts are those of the first hundred hits, as many as a window shows and more: reading a
    // thousand cost more than the opening may take after a search with a hundred thousand hits.
    QHeaderView* header = m_grid->horizontalHeader();
    header->setStretchLastSection(false);
    header->setResizeContentsPrecision(100);
    // The name column is left out, as it is stretched over the remaining width below.
    for (int column = 0; column < m_model->columnCount(); ++column)
        if (column != ResultModel::Jmeno)
            m_grid->resizeColumnToContents(column);
    header->setSectionResizeMode(ResultModel::Jmeno, QHeaderView::Stretch);
    // The view gets its selection model from setModel, so connecting earlier would not reach the
    // one in use. From here on, moving through the grid by key or mouse moves the table's pointer
    // along.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& row) {
                if (row.isValid())
                    m_hledat->goRecord(m_model->recnoAt(row.row()));
            });
    showCurrentRow();
}

void ResultWindow::showCurrentRow()
{
    // Negative when the current record has no row, as in an empty table; the grid then stays
    // without a selection.
    const int row = m_model->rowOf(m_hledat->recno());
    if (row < 0)
        return;
    const QModelIndex index = m_model->index(row, 0);
    m_grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_grid->scrollTo(index);
}

// A hit whose calias leads to no register module does nothing, and this window stays open.
void ResultWindow::openHit()
{
    if (!m_hledat || m_hledat->eof())
        return;
    const std::uint32_t row = m_hledat->recno();
    const QString module =
        QString::fromStdString(registerModuleFor(m_hledat->field("calias").text));
    if (module.isEmpty())
        return;
    frame::ModuleArgs args;
    bool isNumber = false;
    // With "120" in veta at record 7 of hledat, the register opens on its record 120 with return
    // mark 7. Text that is no number leaves nVeta unset, and the register window then keeps the
    // record its table stands on.
    const int veta = QString::fromStdString(m_hledat->field("veta").text).trimmed().toInt(&isNumber);
    if (isNumber)
        args.nVeta = veta;
    args.hlVeta = static_cast<int>(row);
    m_context.closeWindow(this);
    m_context.openModule(module, args);
}

void ResultWindow::windowActivated()
{
    // Another window may have selected its own table meanwhile.
    if (m_hledat)
        m_context.workspace().select("hledat");
}

void ResultWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The event comes on losing activation as well, which isActiveWindow() sorts out. isWindow()
    // limits this path to a window standing on its own.
    if (event->type() == QEvent::ActivationChange && isWindow() && isActiveWindow())
        windowActivated();
}

} // namespace search
