#pragma once
// zpmirtak: the disclosed personnel files, browsed entry by entry.
#include "frame/AppContext.h"

#include <QWidget>

#include <cstdint>

class QKeyEvent;
class QLabel;
class QMouseEvent;
class QPushButton;
class QTableView;
class QWheelEvent;

namespace engine { class WorkArea; }

namespace registers {

// Moves over the personnel-file table. One person's entry is a run of consecutive records of
// which only the first carries the name; a move takes at most 51 single steps, so it reaches
// the first record of an entry of up to 51 records.
namespace personnel {

constexpr int maxEntrySteps = 51;

bool hasName(const engine::WorkArea& area);               // jmeno of the current record is not blank
std::uint32_t lastRecord(const engine::WorkArea& area);   // the table's own record count
// Back to the first record of this entry, or of the one before when standing on a first record.
// Returns false when nothing moved (on record 1, or past the last record).
bool previousEntry(engine::WorkArea& area);
// Forward to the first record of the next entry. Returns false on the last record or past it.
bool nextEntry(engine::WorkArea& area);
void goFirst(engine::WorkArea& area);
void goLast(engine::WorkArea& area);

} // namespace personnel

class PersonnelFileModel;

class PersonnelFileWindow : public QWidget, public frame::ActivationAware {
    Q_OBJECT
public:
    PersonnelFileWindow(frame::AppContext& context, engine::WorkArea& area, QWidget* parent = nullptr);
    ~PersonnelFileWindow() override;

    // Shows the current record's name and OEC value and puts the grid on the current record.
    void refresh();
    void windowActivated() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void handleKey(const QKeyEvent& event);
    void handleWheel(const QWheelEvent& event);
    bool handleMousePress(const QMouseEvent& event);
    void showCurrentRow();
    void alignColumns();

    frame::AppContext& m_context;
    engine::WorkArea& m_area;
    PersonnelFileModel* m_model;
    QTableView* m_grid1;
    QLabel* m_label1;
    QLabel* m_label2;
    QPushButton* m_command1;
    QPushButton* m_command2;
};

// The factory of the module zpmirtak (window name "form1").
QWidget* createPersonnelFileWindow(frame::AppContext& context, const frame::ModuleArgs& args);

} // namespace registers
