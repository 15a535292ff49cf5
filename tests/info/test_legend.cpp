/*
 * Checks the legend of abbreviations, first as plain lines and then as shown in its window. The
 * lines come from info::legendLines: a header, a dashed rule, then code lines and bracketed
 * continuation lines, with tabs between the columns. The text in the window's edit must be those
 * lines joined by line breaks, so the counts and positions checked on the list hold for the
 * document as well. The tests share no state: they fetch the lines or build a window of their own
 * and can run in any order.
 */
#include "info/LegendText.h"
#include "info/LegendWindow.h"
#include "info/TextBoxes.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

class TestLegend : public QObject {
    Q_OBJECT
private slots:
    void textHasHeaderRuleAndThirtyThreeLines();
    void codeLinesAreCodeTwoTabsMeaning();
    void codesInTheirOrder();
    void meanings_data();
    void meanings();
    void everyLine_data();
    void everyLine();
    void continuationLinesStandUnderKbAndVo();
    void windowIsAToolWindowOnTop();
    void editIsReadOnlyTabStopWithTheWholeText();
    void editHeightIsWholeLines();
    void meaningsStandInOneColumn();
};

void TestLegend::textHasHeaderRuleAndThirtyThreeLines()
{
    const QStringList lines = info::legendLines();
    // The size comes first because a failed QCOMPARE leaves the function, which keeps the indexes
    // below in range.
    QCOMPARE(lines.size(), 33);
    QCOMPARE(lines[0], QStringLiteral("Zkratka\tDruh svazku"));
    QCOMPARE(lines[1], QString(44, QLatin1Char('-')));
    QCOMPARE(info::legendText(), lines.join(QLatin1Char('\n')));
    // 33 lines joined give 32 line breaks, so the text has no break after its last line.
    QCOMPARE(info::legendText().count(QLatin1Char('\n')), 32);
}

void TestLegend::codeLinesAreCodeTwoTabsMeaning()
{
    // One to three capitals, two tabs, then a meaning without further tabs: "KTS\t\tKandidát tajné
    // spolupráce" fits, while a line with an empty code does not.
    const QRegularExpression codeLine(QStringLiteral("^[A-Z]{1,3}\\t\\t[^\\t]+$"));
    // A continuation has an empty code column and its whole text in brackets, as in "\t\t(MK -
    // majitel klíčů)".
    const QRegularExpression continuation(QStringLiteral("^\\t\\t\\([^\\t]+\\)$"));
    const QStringList lines = info::legendLines();
    int codes = 0;
    int continuations = 0;
    // Starts at 2 to pass over the header, which has a single tab, and the rule, which has none.
    for (int i = 2; i < lines.size(); ++i) {
        QVERIFY2(lines[i].count(QLatin1Char('\t')) == 2, qPrintable(lines[i]));
        if (codeLine.match(lines[i]).hasMatch())
            ++codes;
        else if (continuation.match(lines[i]).hasMatch())
            ++continuations;
        else
            QFAIL(qPrintable(QStringLiteral("odd line: ") + lines[i]));
    }
    // 29 codes and 2 continuations make 31 lines, which with the header and the rule gives the 33
    // of the whole list.
    QCOMPARE(codes, 29);
    QCOMPARE(continuations, 2);
}

void TestLegend::codesInTheirOrder()
{
    QStringList codes;
    // A continuation starts with a tab and would add an empty code, so it is left out. From the
    // others the part before the first tab is taken: "KA\t\tKandidát..." gives "KA".
    for (const QString& line : info::legendLines().mid(2))
        if (!line.startsWith(QLatin1Char('\t')))
            codes << line.section(QLatin1Char('\t'), 0, 0);
    const QStringList expected = QStringLiteral("A KA TS KTS I KI R KB IS PB D DS OB OS SK PZ KO EV P AP S VO PO NO NS VC N DP VM")
                                     .split(QLatin1Char(' '));
    QCOMPARE(codes, expected);
    // A set drops duplicates, so equal sizes mean that no code occurs twice. This also catches a
    // code entered twice both in the legend and in the expected list, which the comparison above
    // would let through.
    QCOMPARE(QSet<QString>(codes.begin(), codes.end()).size(), codes.size());
}

void TestLegend::meanings_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("meaning");
    QTest::newRow("first") << "A" << "Agent (Tajný spolupracovník)";
    // The missing blank after the comma is part of the expected text; tidying it in the legend
    // breaks this row and the one in everyLine_data.
    QTest::newRow("comma without blank") << "KA" << "Kandidát agenta,krycí adresa";
    QTest::newRow("three letters") << "KTS" << "Kandidát tajné spolupráce";
    QTest::newRow("with continuation") << "KB" << "Konspirační byt";
    QTest::newRow("two words") << "VO" << "Věcný operativní";
    QTest::newRow("last") << "VM" << "Volný materiál";
}

void TestLegend::meanings()
{
    QFETCH(QString, code);
    QFETCH(QString, meaning);
    // The list's contains() compares whole lines, not parts of them. "KB" therefore matches with
    // its first line alone, and its continuation is a separate entry.
    QVERIFY(info::legendLines().contains(code + QStringLiteral("\t\t") + meaning));
}

void TestLegend::everyLine_data()
{
    // Indexes count from 0 while the row names count from 1: "10 KB" is lines[9]. A line inserted
    // in the legend shifts the index of the rows after it.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("line");
    QTest::newRow("1 header") << 0 << QStringLiteral("Zkratka\tDruh svazku");
    QTest::newRow("2 rule") << 1 << QString(44, QLatin1Char('-'));
    QTest::newRow("3 A") << 2 << QStringLiteral("A\t\tAgent (Tajný spolupracovník)");
    QTest::newRow("4 KA") << 3 << QStringLiteral("KA\t\tKandidát agenta,krycí adresa");
    QTest::newRow("5 TS") << 4 << QStringLiteral("TS\t\tTajný spolupracovník (Agent)");
    QTest::newRow("6 KTS") << 5 << QStringLiteral("KTS\t\tKandidát tajné spolupráce");
    QTest::newRow("7 I") << 6 << QStringLiteral("I\t\tInformátor");
    QTest::newRow("8 KI") << 7 << QStringLiteral("KI\t\tKandidát informátora");
    QTest::newRow("9 R") << 8 << QStringLiteral("R\t\tRezident");
    QTest::newRow("10 KB") << 9 << QStringLiteral("KB\t\tKonspirační byt");
    QTest::newRow("11 KB continued") << 10 << QStringLiteral("\t\t(MK - majitel klíčů)");
    QTest::newRow("12 IS") << 11 << QStringLiteral("IS\t\tIdeospolupracovník");
    QTest::newRow("13 PB") << 12 << QStringLiteral("PB\t\tPropůjčený byt");
    QTest::newRow("14 D") << 13 << QStringLiteral("D\t\tDůvěrník");
    QTest::newRow("15 DS") << 14 << QStringLiteral("DS\t\tDůvěrný styk");
    QTest::newRow("16 OB") << 15 << QStringLiteral("OB\t\tObjektový");
    QTest::newRow("17 OS") << 16 << QStringLiteral("OS\t\tOsobní");
    QTest::newRow("18 SK") << 17 << QStringLiteral("SK\t\tSkupinový");
    QTest::newRow("19 PZ") << 18 << QStringLiteral("PZ\t\tPozorovací");
    QTest::newRow("20 KO") << 19 << QStringLiteral("KO\t\tKontrolní");
    QTest::newRow("21 EV") << 20 << QStringLiteral("EV\t\tEvidenční");
    QTest::newRow("22 P") << 21 << QStringLiteral("P\t\tPátrací");
    QTest::newRow("23 AP") << 22 << QStringLiteral("AP\t\tAgenturně pátrací");
    QTest::newRow("24 S") << 23 << QStringLiteral("S\t\tSignál");
    QTest::newRow("25 VO") << 24 << QStringLiteral("VO\t\tVěcný operativní");
    QTest::newRow("26 VO continued") << 25 << QStringLiteral("\t\t(prověřování signálu)");
    QTest::newRow("27 PO") << 26 << QStringLiteral("PO\t\tPrověřovaná osoba");
    QTest::newRow("28 NO") << 27 << QStringLiteral("NO\t\tNepřátelská osoba");
    QTest::newRow("29 NS") << 28 << QStringLiteral("NS\t\tNevázaná osoba");
    QTest::newRow("30 VC") << 29 << QStringLiteral("VC\t\tVízový cizinec");
    QTest::newRow("31 N") << 30 << QStringLiteral("N\t\tNavrátilec");
    QTest::newRow("32 DP") << 31 << QStringLiteral("DP\t\tDůvěrný pramen");
    QTest::newRow("33 VM") << 32 << QStringLiteral("VM\t\tVolný materiál");
}

void TestLegend::everyLine()
{
    QFETCH(int, index);
    QFETCH(QString, line);
    const QStringList lines = info::legendLines();
    // Guards the index below: with a shorter list the row fails here instead of reading past the
    // end.
    QCOMPARE(lines.size(), 33);
    QCOMPARE(lines[index], line);
}

void TestLegend::continuationLinesStandUnderKbAndVo()
{
    const QStringList lines = info::legendLines();
    QStringList above;
    // Starting at 2 also keeps lines[i - 1] in range. For i = 10 the code is cut from lines[9],
    // giving "KB", and mid(2) drops the two tabs, so the entry reads "KB|(MK - majitel klíčů)".
    for (int i = 2; i < lines.size(); ++i)
        if (lines[i].startsWith(QLatin1Char('\t')))
            above << lines[i - 1].section(QLatin1Char('\t'), 0, 0) + QLatin1Char('|') + lines[i].mid(2);
    QCOMPARE(above, QStringList({QStringLiteral("KB|(MK - majitel klíčů)"), QStringLiteral("VO|(prověřování signálu)")}));
}

void TestLegend::windowIsAToolWindowOnTop()
{
    info::LegendWindow window;
    QCOMPARE(window.objectName(), QStringLiteral("Form1zk"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Seznam zkratek"));
    QVERIFY(window.isWindow());
    QCOMPARE(window.windowType(), Qt::Tool);
    QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(window.windowFlags() & Qt::WindowTitleHint);
    QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    // A window with this attribute is deleted by Qt when it closes. The tests that show a window
    // on the stack switch it off first, since such an object must not be passed to delete.
    QVERIFY(window.testAttribute(Qt::WA_DeleteOnClose));
}

void TestLegend::editIsReadOnlyTabStopWithTheWholeText()
{
    info::LegendWindow window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* edit = window.findChild<QPlainTextEdit*>(QStringLiteral("Edit1"));
    QVERIFY(edit);
    QVERIFY(edit->isReadOnly());
    // A bit test, so Qt::StrongFocus, which includes Qt::TabFocus, passes too.
    QVERIFY(edit->focusPolicy() & Qt::TabFocus);
    QCOMPARE(edit->toPlainText(), info::legendText());
    // The edit keeps one block per line, so the blocks can be counted and addressed like the
    // entries of legendLines().
    QCOMPARE(edit->document()->blockCount(), 33);

    edit->setFocus();
    // Typing, both ways of deleting and a line break are tried in turn; the one comparison after
    // them covers the lot.
    QTest::keyClicks(edit, QStringLiteral("xyz"));
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->toPlainText(), info::legendText());

    // The keys reach the last line.
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    // Block numbers count from 0, so 32 is the last of the 33 lines.
    QCOMPARE(edit->textCursor().block().blockNumber(), 32);
    // cursorRect is in viewport coordinates. A bottom within the viewport's height means the edit
    // has scrolled far enough for the last line to be seen.
    QVERIFY(edit->cursorRect().bottom() <= edit->viewport()->height());
}

void TestLegend::editHeightIsWholeLines()
{
    info::LegendWindow window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* edit = window.findChild<QPlainTextEdit*>(QStringLiteral("Edit1"));
    const int line = info::lineHeight(*edit);
    // The height is a divisor below, so zero has to be ruled out first.
    QVERIFY(line > 0);
    // What is left for text once the document margin at top and bottom, rounded up to whole
    // pixels, and one more pixel are taken off. With a margin of 4 and lines of 16 px, a viewport
    // of 537 px leaves 537 - 8 - 1 = 528, exactly 33 lines. At 540 px the remainder would be 3 and
    // the check would fail.
    const int text = edit->viewport()->height() - 2 * static_cast<int>(std::ceil(edit->document()->documentMargin())) - 1;
    QVERIFY2(text % line == 0, qPrintable(QStringLiteral("%1 px for lines of %2 px").arg(text).arg(line)));
    // The window may show fewer than 33 lines, but not fewer than ten.
    QVERIFY(text / line >= 10);
    // Every line shows whole: nothing to scroll sideways, and with room for all 33 lines
    // nothing to scroll down either.
    QCOMPARE(edit->horizontalScrollBar()->maximum(), 0);
    if (text / line == 33)
        QCOMPARE(edit->verticalScrollBar()->maximum(), 0);
}

void TestLegend::meaningsStandInOneColumn()
{
    info::LegendWindow window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* edit = window.findChild<QPlainTextEdit*>(QStringLiteral("Edit1"));
    QList<int> columns;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        // It has no tab, so its position would come out as 0, at the left edge, and spoil the
        // comparison of the columns.
        if (block.blockNumber() == 1)
            continue;   // the rule
        // Finds the first character after the last tab. The header has one tab and gives 7 + 1 =
        // 8, "KTS" with two tabs gives 4 + 1 = 5, and a continuation gives 2. The positions
        // differ, but on screen they must share one left edge.
        const int afterTabs = static_cast<int>(block.text().lastIndexOf(QLatin1Char('\t'))) + 1;
        QTextCursor cursor(block);
        // Cursor positions count from the start of the document, so the offset within the line is
        // added to where its block begins.
        cursor.setPosition(block.position() + afterTabs);
        columns << edit->cursorRect(cursor).left();
    }
    // 33 blocks less the rule. It also makes sure the list is not empty before first() is used.
    QCOMPARE(columns.size(), 32);
    for (int x : columns)
        QCOMPARE(x, columns.first());
    // And the column stands right of every code.
    QTextCursor first(edit->document()->findBlockByNumber(2));
    // Block 2 is the line of code "A", with the cursor at its start. Without this check, meanings
    // that all stood at the left edge would pass as one column.
    QVERIFY(edit->cursorRect(first).left() < columns.first());
}

QTEST_MAIN(TestLegend)
#include "test_legend.moc"
