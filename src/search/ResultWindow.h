#pragma once
// The result window fullhledatres: the hits of hledat in the order of their kind, and the way
// from a hit to its register window and back.
#include "frame/AppContext.h"

#include <QWidget>

#include <optional>

class QLabel;
class QTableView;

namespace engine { class WorkArea; }

namespace search {

class ResultModel;

class ResultWindow : public QWidget, public frame::ActivationAware {
    Q_OBJECT
public:
    // cZpet: the result row to stand on, as a register window's "Zavřít" hands it back.
    ResultWindow(frame::AppContext& context, std::optional<int> cZpet, QWidget* parent = nullptr);

    void windowActivated() override;
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void open(std::optional<int> cZpet);
    void showCurrentRow();
    void openHit();

    frame::AppContext& m_context;
    engine::WorkArea* m_hledat = nullptr;
    ResultModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_key = nullptr;
    QLabel* m_count = nullptr;
};

} // namespace search
