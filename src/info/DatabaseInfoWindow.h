#pragma once
// infodata: the open tables with their lists, files, record counts and dates of last update.
#include <QWidget>

class QTableWidget;

namespace engine { class Workspace; }

namespace info {

class DatabaseInfoWindow : public QWidget {
    Q_OBJECT
public:
    explicit DatabaseInfoWindow(engine::Workspace& workspace, QWidget* parent = nullptr);

    enum Column { ColumnWorkArea, ColumnList, ColumnAlias, ColumnFile, ColumnRecords, ColumnLastUpdate, ColumnCount };

private:
    QTableWidget* m_grid1;
};

} // namespace info
