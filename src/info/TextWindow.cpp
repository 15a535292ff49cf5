/*
 * Shows a given text in a read-only, word-wrapped box that fills a resizable window, and supplies
 * the program's about text with its version filled in.
 */
#include "info/TextWindow.h"

#include "info/TextBoxes.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#ifndef MIRTAK_VERSION
// Used only when the build defines no version. A definition from the build must be a quoted string
// literal too, since QStringLiteral takes nothing else.
#define MIRTAK_VERSION "0.1.0"
#endif

namespace info {

TextWindow::TextWindow(const QString& caption, const QString& text, QSize size, QWidget* parent)
    : QWidget(parent)
    , m_edit1(new QPlainTextEdit(this))
{
    // Named like the other child windows, so that the close-first step closes it as well.
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(caption);

    m_edit1->setObjectName(QStringLiteral("Edit1"));
    makeReadOnly(*m_edit1);
    // Has to follow makeReadOnly(), which turns wrapping off; in the other order long paragraphs
    // would run out of the box sideways.
    m_edit1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_edit1->setPlainText(text);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_edit1);
    resize(size);
}

QString aboutText()
{
    // The %1 is the place arg() fills with the version.
    return QStringLiteral(
               "Mirtak\n"
               "verze %1\n"
               "\n"
               "Prohlížeč seznamů svazků bývalé Státní bezpečnosti a dalších bezpečnostních složek "
               "Československa, jak je zveřejnilo Ministerstvo vnitra ČR: osoby a objektové svazky "
               "v registračních a archivních protokolech StB, osoby a objekty I. správy SNB, dodatky "
               "k seznamu osob, osoby a objektové svazky VKR a zpřístupněné personální spisy "
               "příslušníků StB. Program seznamy prochází a prohledává; nic v nich nemění.\n"
               "\n"
               "Použité knihovny:\n"
               "  Qt 6 – GNU Lesser General Public License, verze 3 (LGPL v3)\n"
               "  ICU (International Components for Unicode) – Unicode License\n")
        .arg(QStringLiteral(MIRTAK_VERSION));
}

} // namespace info
