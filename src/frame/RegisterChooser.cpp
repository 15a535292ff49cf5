/*
 * Offers nine lists as a grid of buttons and hands the choice back through an int that the caller
 * owns and must keep alive as long as the dialog. Each button's click ends in choose(), which
 * stores the code and closes the dialog, while event() zeroes the same int whenever the open
 * dialog is shown or activated. Captions, pictures and module names run in one shared order, with
 * register code n at index n - 1, so a change to one sequence has to be made in the others.
 */
#include "frame/RegisterChooser.h"

#include "frame/Pictures.h"
#include "platform/PictureButton.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace frame {

const QStringList& RegisterChooser::captions()
{
    static const QStringList texts = {
        QStringLiteral("Seznam osob v registračních protokolech StB"),
        QStringLiteral("Seznam osob v archivních protokolech StB"),
        QStringLiteral("Seznam objektových svazků v regist. protokolech StB"),
        QStringLiteral("Seznam objektových svazků v archivních protokolech StB"),
        QStringLiteral("Seznam osob vedených na I.Správě SNB"),
        QStringLiteral("Seznam objektových svazků  v registr. protokolech I.Správy SNB"),
        QStringLiteral("Dodatky k seznamu osob"),
        QStringLiteral("Seznam  osob a objektových svazků VKR (Vojenská Kontra Rozvětka)"),
        QStringLiteral(" Seznam zpřístupněných personálních spisů příslušníků StB"),
    };
    return texts;
}

QString RegisterChooser::moduleFor(int code)
{
    static const QStringList modules = {"rposstb", "aposstb", "rpobstb", "apobstb", "ossnb",
                                        "obsnb",   "dodatky", "vkr",     "zpmirtak"};
    // Code 4 gives index 3, "apobstb"; 0, the answer for no choice, and 10 fall outside the range
    // and give an empty string.
    return code >= 1 && code <= modules.size() ? modules[code - 1] : QString();
}

RegisterChooser::RegisterChooser(int& vybersvazku, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
    , m_vybersvazku(vybersvazku)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Výběr svazků"));
    setModal(true);

    auto* group = new QWidget(this);
    group->setObjectName(QStringLiteral("Commandgroup1"));
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    const QIcon pictures[9] = {pictures::personList(), pictures::personList(), pictures::objectList(),
                               pictures::objectList(), pictures::personList(), pictures::objectList(),
                               pictures::supplements(), pictures::personList(), pictures::personnelFiles()};
    std::vector<QPushButton*> buttons;
    for (int code = 1; code <= 9; ++code) {
        auto* button = new platform::PictureButton(pictures[code - 1], captions()[code - 1], group);
        button->setObjectName(QStringLiteral("Command%1").arg(code));
        button->setCaptionWidth(190);
        // The Tab key passes over the nine; it stops on "Zpět".
        button->setFocusPolicy(Qt::ClickFocus);
        // Buttons in a dialog are auto-default unless told otherwise; without this, Enter could
        // open a list the reader never picked.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, code] { choose(code); });
        // Fills row by row: code 5 lands in row 1, column 1, counted from 0.
        grid->addWidget(button, (code - 1) / 3, (code - 1) % 3);
        buttons.push_back(button);
    }
    // One height for all nine, that of the caption with the most lines.
    int height = 0;
    for (QPushButton* button : buttons)
        height = std::max(height, button->sizeHint().height());
    for (QPushButton* button : buttons)
        button->setMinimumHeight(height);

    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    // The first list button has this name too; the parent tells them apart, the group there and
    // the dialog here.
    back->setObjectName(QStringLiteral("Command1"));
    back->setFocusPolicy(Qt::StrongFocus);
    back->setMinimumWidth(100);
    connect(back, &QPushButton::clicked, this, [this] { choose(0); });

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(back);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 12);
    layout->setSpacing(12);
    layout->addWidget(group);
    layout->addLayout(bottom);
    // Ties the dialog to the layout's size hint, so the reader cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    back->setFocus();
}

// Escape and the title bar's close button bypass choose(); the 0 set here is then the answer,
// whatever the variable held before.
bool RegisterChooser::event(QEvent* event)
{
    // Only while it is open: an activation that arrives after the answer must not undo it.
    if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) && isVisible())
        m_vybersvazku = 0;
    return QDialog::event(event);
}

void RegisterChooser::choose(int code)
{
    // Stored before the dialog closes, so that code reacting to accepted or rejected already reads
    // the new answer.
    m_vybersvazku = code;
    if (code == 0)
        reject();
    else
        accept();
}

} // namespace frame
