/*
 * Builds a modal dialog with a text box, a choice between name and number and two buttons, and
 * passes the search to findRecord(). Typing enables or disables the search button through
 * isSeekable(), and search() tests the same condition again before it runs. The work area is held
 * by reference and must outlive the dialog.
 */
#include "registers/FindDialog.h"

#include "engine/WorkArea.h"
#include "platform/MessageBox.h"
#include "registers/RegisterFind.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace registers {

FindDialog::FindDialog(engine::WorkArea& selected, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_area(selected)
{
    setObjectName("Form1");
    setProperty("module", "hledatsvazek");
    setWindowTitle("Hledat");
    setModal(true);

    // Without a title bar the dialog draws a frame of its own.
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(2);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    auto* label = new QLabel("Hledat :", this);
    label->setObjectName("Label1");
    m_text = new QLineEdit(this);
    m_text->setObjectName("Text1");
    m_text->setMinimumWidth(320);
    label->setBuddy(m_text);

    // The captions of the two choices depend on the alias of the selected table.
    const FindCaptions captions = findCaptions(QString::fromStdString(selected.alias()));
    auto* options = new QFrame(this);
    options->setObjectName("Optiongroup1");
    options->setFrameShape(QFrame::StyledPanel);
    // Sharing one parent makes the radio buttons exclusive, so search() needs to ask only one of
    // them.
    m_byName = new QRadioButton(captions.byName, options);
    m_byName->setObjectName("Option1");
    m_byNumber = new QRadioButton(captions.byNumber, options);
    m_byNumber->setObjectName("Option2");
    m_byName->setChecked(true);
    auto* optionLayout = new QVBoxLayout(options);
    optionLayout->addWidget(m_byName);
    optionLayout->addWidget(m_byNumber);

    m_find = new QPushButton("Hledat", this);
    m_find->setObjectName("Command1");
    // textChanged comes only with a change, so the state for the empty box is set by hand.
    m_find->setEnabled(false);
    m_find->setDefault(true);
    m_back = new QPushButton("Zpět", this);
    m_back->setObjectName("Command2");
    // The button would otherwise become the default on taking the focus, and Enter would then
    // close the dialog instead of searching.
    m_back->setAutoDefault(false);

    auto* inputRow = new QHBoxLayout;
    inputRow->addWidget(label);
    inputRow->addWidget(m_text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_find);
    buttons->addWidget(m_back);
    // This layout belongs to the frame, so the widgets created as children of the dialog move
    // under the frame when they are added.
    auto* content = new QVBoxLayout(frame);
    content->setContentsMargins(14, 14, 14, 14);
    content->addLayout(inputRow);
    content->addWidget(options);
    content->addLayout(buttons);

    connect(m_text, &QLineEdit::textChanged, this, [this](const QString& text) { m_find->setEnabled(isSeekable(text)); });
    // A click on a choice sends the focus back to the text, so the reader can type on; clicked is
    // not emitted by setChecked().
    connect(m_byName, &QRadioButton::clicked, m_text, [this] { m_text->setFocus(); });
    connect(m_byNumber, &QRadioButton::clicked, m_text, [this] { m_text->setFocus(); });
    connect(m_find, &QPushButton::clicked, this, &FindDialog::search);
    // "Zpět" and Escape close the dialog and leave the pointer where it is.
    connect(m_back, &QPushButton::clicked, this, &QDialog::reject);

    m_text->setFocus();
}

void FindDialog::search()
{
    if (!isSeekable(m_text->text()))
        return;
    const bool found = findRecord(m_area, m_text->text(), m_byNumber->isChecked() ? FindBy::Number : FindBy::Name);
    if (found)
        platform::messageBox(this, "Záznam nalezen", platform::IconInformation, "Hledání");
    else
        platform::messageBox(this, "Záznam nenalezen", platform::IconStop, "Hledání");
    // Reached once the message is confirmed, hit or miss, so an accepted result does not mean that
    // a record was found.
    accept();
}

} // namespace registers
