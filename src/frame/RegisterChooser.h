#pragma once
// The register chooser vybersv: nine buttons, one per list, and "Zpět". Its answer, the
// register code (0 for none, 1 to 9), goes into the variable it is given.
#include <QDialog>
#include <QStringList>

namespace frame {

class RegisterChooser : public QDialog {
    Q_OBJECT
public:
    RegisterChooser(int& vybersvazku, QWidget* parent = nullptr);

    // The captions of Command1 to Command9 of Commandgroup1, by register code.
    static const QStringList& captions();
    // The list window of a register code (1 to 9), by module name; empty for any other value.
    static QString moduleFor(int code);

protected:
    bool event(QEvent* event) override;

private:
    void choose(int code);
    int& m_vybersvazku;
};

} // namespace frame
