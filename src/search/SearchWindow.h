#pragma once
// The search window fullhledat: a key, one of four kinds, "Prohledat" and the progress bar.
#include "frame/AppContext.h"
#include "search/core/SearchKind.h"

#include <QWidget>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace search {

class SearchWindow : public QWidget {
    Q_OBJECT
public:
    explicit SearchWindow(frame::AppContext& context, QWidget* parent = nullptr);

private:
    void updateSearchButton();
    Kind selectedKind() const;
    void runSearch();
    void setProgress(int value);

    frame::AppContext& m_context;
    QLineEdit* m_key = nullptr;
    QRadioButton* m_options[4] = {};
    QPushButton* m_search = nullptr;
    QProgressBar* m_progress = nullptr;
};

} // namespace search
