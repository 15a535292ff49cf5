/*
 * Fills a read-only grid once, in the constructor, from the table summaries of a workspace. The
 * values are copied into the cells and the workspace is not kept, so the window shows the state at
 * its opening and does not follow later changes. The column enum fixes the order that the header
 * labels must match.
 */
#include "info/DatabaseInfoWindow.h"

#include "info/DatabaseInfo.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QVBoxLayout>

namespace info {

DatabaseInfoWindow::DatabaseInfoWindow(engine::Workspace& workspace, QWidget* parent)
    : QWidget(parent)
    , m_grid1(new QTableWidget(this))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Informace o databázích"));

    const std::vector<TableSummary> rows = tableSummaries(workspace);
    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);

    auto* label1 = new QLabel(QStringLiteral("Otevřené tabulky databáze mirtak a výsledková tabulka hledání:"), this);
    label1->setObjectName(QStringLiteral("Label1"));

    m_grid1->setObjectName(QStringLiteral("Grid1"));
    // ColumnCount stands last in the enum and so equals the number of real columns, 6. A new
    // column goes before it and needs a label at the same position in the list below.
    m_grid1->setColumnCount(ColumnCount);
    m_grid1->setHorizontalHeaderLabels({QStringLiteral("Oblast"), QStringLiteral("Seznam"), QStringLiteral("Tabulka"),
                                        QStringLiteral("Soubor"), QStringLiteral("Počet záznamů"),
                                        QStringLiteral("Poslední aktualizace")});
    // The rows must exist before the cells are filled, since setItem() places nothing outside the
    // grid.
    m_grid1->setRowCount(static_cast<int>(rows.size()));
    m_grid1->verticalHeader()->hide();
    m_grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid1->setSelectionMode(QAbstractItemView::SingleSelection);

    // The grid takes ownership of each item. Vertical centring is added to the horizontal
    // alignment given, which is left unless the caller asks for right, as for numbers and dates.
    auto cell = [this](int row, int column, const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(alignment | Qt::AlignVCenter);
        m_grid1->setItem(row, column, item);
    };
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const TableSummary& summary = rows[static_cast<std::size_t>(row)];
        cell(row, ColumnWorkArea, QString::number(summary.workArea), Qt::AlignRight);
        cell(row, ColumnList, summary.list);
        cell(row, ColumnAlias, summary.alias);
        cell(row, ColumnFile, summary.file);
        // The Czech locale groups the digits, so 12345 records appear as "12 345".
        cell(row, ColumnRecords, czech.toString(static_cast<qulonglong>(summary.records)), Qt::AlignRight);
        cell(row, ColumnLastUpdate, summary.lastUpdate.isEmpty() ? QStringLiteral("neuvedeno") : summary.lastUpdate,
             Qt::AlignRight);
    }
    // The widths come from the cell contents, so this has to follow the filling; the last column
    // then takes the width left over.
    m_grid1->resizeColumnsToContents();
    m_grid1->horizontalHeader()->setStretchLastSection(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(label1);
    layout->addWidget(m_grid1);
    resize(980, 420);
}

} // namespace info
