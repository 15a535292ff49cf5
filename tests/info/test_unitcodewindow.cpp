/*
 * Checks the unit code window from outside: its window flags, the text in its edit box, and what
 * keys and focus do there. Every test builds a window of its own on the stack and finds the box by
 * the object name Edit1. The expected text comes from unitcodes::text(), so the content is
 * compared with its source and not with a copy kept here.
 */
#include "info/UnitCodeWindow.h"
#include "info/unitcodes/UnitCodes.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

namespace {
QString unitCodeText()
{
    // A string_view need not end in a zero byte, so the size is passed along with the pointer.
    const std::string_view text = unitcodes::text();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
}

class TestUnitCodeWindow : public QObject {
    Q_OBJECT
private slots:
    void windowIsAToolWindowOnTopWithMinimise();
    void editHoldsTheWholeText();
    void keysChangeNothingAndReachTheEnd();
    void tabDoesNotReachTheEdit();
};

void TestUnitCodeWindow::windowIsAToolWindowOnTopWithMinimise()
{
    info::UnitCodeWindow window;
    QCOMPARE(window.objectName(), QStringLiteral("Form1cu"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Číselník útvarů"));
    QVERIFY(window.isWindow());
    QCOMPARE(window.windowType(), Qt::Tool);
    QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window.testAttribute(Qt::WA_DeleteOnClose));
}

void TestUnitCodeWindow::editHoldsTheWholeText()
{
    info::UnitCodeWindow window;
    auto* edit = window.findChild<QPlainTextEdit*>(QStringLiteral("Edit1"));
    QVERIFY(edit);
    QVERIFY(edit->isReadOnly());
    // Zero means no limit; with a positive limit the box would drop blocks from the top of the
    // text.
    QCOMPARE(edit->maximumBlockCount(), 0);
    const QString text = unitCodeText();
    QVERIFY(text.size() > 0);
    // The box gives no-break spaces back as blanks.
    QCOMPARE(edit->toPlainText(), QString(text).replace(QChar(0x00A0), QLatin1Char(' ')));
    // Each line feed starts a new block, so "a\nb" makes two, and a line feed at the very end adds
    // an empty last block that counts too.
    QCOMPARE(edit->document()->blockCount(), static_cast<int>(text.count(QLatin1Char('\n'))) + 1);
    QVERIFY(edit->document()->firstBlock().text().startsWith(QStringLiteral("Kód\t")));
}

void TestUnitCodeWindow::keysChangeNothingAndReachTheEnd()
{
    info::UnitCodeWindow window;
    // The window lives on the stack, so a close must not delete it. The attribute has to be off
    // before the window is shown.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* edit = window.findChild<QPlainTextEdit*>(QStringLiteral("Edit1"));
    const QString before = edit->toPlainText();
    // The click goes to the viewport, the child that takes the mouse in a scroll area, and gives
    // the box its focus.
    QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClicks(edit, QStringLiteral("12 ab"));
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->toPlainText(), before);

    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(edit->textCursor().block(), edit->document()->lastBlock());
    // cursorRect() is in viewport coordinates, so this holds only when the box has scrolled the
    // last line into view.
    QVERIFY(edit->cursorRect().bottom() <= edit->viewport()->height());
    // A short text might fit without scrolling, so the scroll bar is checked only above 60 blocks.
    if (edit->document()->blockCount() > 60)
        QVERIFY(edit->verticalScrollBar()->value() > 0);
}

void TestUnitCodeWindow::tabDoesNotReachTheEdit()
{
    info::UnitCodeWindow window;
    auto* edit = window.findChild<QPlainTextEdit*>(QStringLiteral("Edit1"));
    QVERIFY(!(edit->focusPolicy() & Qt::TabFocus));
    QVERIFY(edit->focusPolicy() & Qt::ClickFocus);

    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_Tab);
    QTest::keyClick(&window, Qt::Key_Tab);
    QVERIFY(!edit->hasFocus());
}

QTEST_MAIN(TestUnitCodeWindow)
#include "test_unitcodewindow.moc"
