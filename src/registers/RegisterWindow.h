#pragma once
// The common register window: a grid over one register table with a detail panel, a letter bar,
// page keys and buttons, a sort switch, the find dialog and balloon tips, driven by a
// RegisterDefinition.
#include "frame/AppContext.h"
#include "registers/RegisterDefinition.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <map>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace engine { class WorkArea; }
namespace platform { class BalloonTip; }

namespace registers {

class DetailPanel;
class RegisterGrid;
class RegisterGridModel;
enum class GridMove;

class RegisterWindow : public QWidget, public frame::ActivationAware {
    Q_OBJECT
public:
    // Opens the window over its table; nullptr (after a message) when the table is not open.
    static RegisterWindow* create(frame::AppContext& context, const RegisterDefinition& definition,
                                  const frame::ModuleArgs& args);

    RegisterWindow(frame::AppContext& context, const RegisterDefinition& definition, engine::WorkArea& area,
                   const frame::ModuleArgs& args, QWidget* parent = nullptr);
    ~RegisterWindow() override;

    const RegisterDefinition& definition() const { return m_definition; }
    // The result row number the window returns to on "Zavřít"; empty when opened without one.
    QString returnMark() const { return m_tag; }
    platform::BalloonTip* balloonTip() const { return m_tip; }
    RegisterGridModel* gridModel() const { return m_model; }

    void windowActivated() override;
    QSize sizeHint() const override;

    // The letter bar's captions in the order of the objects Command3 to Command33.
    static const QStringList& letterCaptions();
    // The text of the notes explanation.
    static QString notesExplanation();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Tip {
        QString text;
        QString title;
        int position;
        bool hideOnLeave;
    };

    void open(const frame::ModuleArgs& args);
    QWidget* buildHeading();
    void buildGrid();
    void buildButtons();
    QWidget* buildLetterBar();
    QWidget* buildSortSwitch();
    void buildLayout(QWidget* heading, QWidget* letterBar, QWidget* sortGroup);
    void buildTips();
    void addTip(QWidget* control, const QString& text, const QString& title, int position = 4, bool hideOnLeave = true);

    void move(GridMove move);
    void gridKey(int key, Qt::KeyboardModifiers modifiers);
    void rowClicked(int row);
    void letterClicked(const QString& caption);
    void sortClicked(int button);
    void find();
    void openLegend();
    void openUnitList();
    void showNotes();
    void lookUpUnit(std::size_t lookup);
    void closeByButton();

    void refresh();          // the grid's current row, the heading box and the detail panel
    void focusGrid();

    frame::AppContext& m_context;
    const RegisterDefinition& m_definition;
    engine::WorkArea& m_area;
    QString m_tag;

    RegisterGridModel* m_model = nullptr;
    RegisterGrid* m_grid = nullptr;
    QLineEdit* m_heading = nullptr;
    std::unique_ptr<DetailPanel> m_detail;
    QPushButton* m_close = nullptr;
    QPushButton* m_legend = nullptr;
    QPushButton* m_unitList = nullptr;
    QPushButton* m_find = nullptr;
    QPushButton* m_notes = nullptr;
    QPushButton* m_sort[2] = {nullptr, nullptr};
    QPushButton* m_pageButtons[4] = {nullptr, nullptr, nullptr, nullptr};
    QWidget* m_letterBar = nullptr;
    QCheckBox* m_tipSwitch = nullptr;
    platform::BalloonTip* m_tip = nullptr;
    std::map<QObject*, Tip> m_tips;
};

} // namespace registers
