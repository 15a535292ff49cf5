#include "registers/RegisterGrid.h"

#include "registers/GridKeyCapture.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStyledItemDelegate>
#include <QScrollBar>
#include <QStyleFactory>

namespace registers {

namespace {

// One line of plain text per cell, the row's highlight and the cell's grid lines: the grid
// repaints a page of cells on every move, and the general delegate and the view's stroked
// lines spend most of that time on what a list never needs.
class GridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QPalette::ColorGroup group = option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
        const bool selected = option.state & QStyle::State_Selected;
        if (selected)
            painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
        painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(option.rect.adjusted(3, 0, -3, -1), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
        const QColor line = option.palette.color(QPalette::Midlight);
        const QRect& cell = option.rect;
        painter->fillRect(cell.left(), cell.bottom(), cell.width(), 1, line);
        painter->fillRect(cell.right(), cell.top(), 1, cell.height(), line);
    }
};

// Plain scroll bars: the default style fills its tall bars with gradients in many small jobs on
// other threads, which made them cost more than the whole rest of a newly opened window.
QStyle* plainScrollBarStyle()
{
    static QStyle* style = [] {
        QStyle* plain = QStyleFactory::create("Windows");
        if (plain)
            plain->setParent(QCoreApplication::instance());
        return plain;
    }();
    return style;
}

} // namespace

RegisterGrid::RegisterGrid(QWidget* parent)
    : QTableView(parent)
{
    setObjectName("Grid1");
    setItemDelegate(new GridDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(false);   // the delegate draws the lines in both directions
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSortingEnabled(false);
    setDragEnabled(false);
    setTabKeyNavigation(false);
    // Every key goes to the window, which acts on its six; the rest do nothing.
    new GridKeyCapture(*this, [this](const QKeyEvent& key) { emit keyPressed(key.key(), key.modifiers()); });
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    verticalScrollBar()->setStyle(plainScrollBarStyle());
    horizontalScrollBar()->setStyle(plainScrollBarStyle());

    verticalHeader()->hide();
    // Fixed row heights and fixed column widths: nothing may measure a million rows.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
}

void RegisterGrid::showPointerRow(int row)
{
    m_pointerRow = row;
    if (!selectionModel())
        return;
    if (row < 0 || !model() || row >= model()->rowCount()) {
        m_pointerRow = -1;
        selectionModel()->clear();
    } else {
        const QModelIndex index = model()->index(row, 0);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(index, QAbstractItemView::EnsureVisible);
    }
    viewport()->update();
}

void RegisterGrid::keyPressEvent(QKeyEvent* event)
{
    // Only the window's six keys act; every other key is swallowed here.
    event->accept();
    emit keyPressed(event->key(), event->modifiers());
}

void RegisterGrid::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
}

void RegisterGrid::inputMethodEvent(QInputMethodEvent* event)
{
    event->accept();
}

void RegisterGrid::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid())
        emit rowClicked(index.row());
    event->accept();
}

void RegisterGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void RegisterGrid::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void RegisterGrid::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void RegisterGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // The view likes to make its first row current when it gains the focus without one.
    if (currentIndex().row() != m_pointerRow)
        showPointerRow(m_pointerRow);
}

void RegisterGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // The name takes the larger part; the number column stretches over the rest.
    if (event->size().width() != event->oldSize().width())
        setColumnWidth(0, viewport()->width() * 3 / 5);
}

} // namespace registers
