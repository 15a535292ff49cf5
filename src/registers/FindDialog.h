#pragma once
// The find dialog hledatsvazek: moves the pointer of the selected table to the first record
// whose name, or register number, begins with the text the reader types.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace engine { class WorkArea; }

namespace registers {

class FindDialog : public QDialog {
    Q_OBJECT
public:
    // `selected` is the table selected when the dialog opens (the register window's table).
    FindDialog(engine::WorkArea& selected, QWidget* parent = nullptr);

private:
    void search();

    engine::WorkArea& m_area;
    QLineEdit* m_text;
    QRadioButton* m_byName;
    QRadioButton* m_byNumber;
    QPushButton* m_find;
    QPushButton* m_back;
};

} // namespace registers
