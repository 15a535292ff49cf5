// The font families that the windows ask for resolve to the fonts meant for them, on a machine
// that has only the fonts of the packages the set-up installs (the tests' fontconfig file).
#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTest>

class TestFonts : public QObject {
    Q_OBJECT

private slots:
    void testsSeeOnlyTheInstalledFonts()
    {
        const QString config = qEnvironmentVariable("FONTCONFIG_FILE");
        QVERIFY2(!config.isEmpty(), "the tests must run with their own fontconfig file");
        QVERIFY2(QFileInfo::exists(config), qPrintable(config));
        // Nothing but the fonts of the set-up's packages: no family of a hand-installed font.
        // Qt adds the generic names that fontconfig resolves.
        const QStringList generic{QStringLiteral("Monospace"), QStringLiteral("Sans Serif"),
                                  QStringLiteral("Serif")};
        for (const QString& family : QFontDatabase::families())
            QVERIFY2(generic.contains(family) || family.startsWith(QLatin1String("DejaVu")) || family.startsWith(QLatin1String("Liberation")),
                     qPrintable(family));
    }

    void familyResolvesToTheFontMeant_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("resolved");
        // The information text is drawn in Arial; Liberation Sans has its metrics.
        QTest::newRow("information text") << QStringLiteral("Arial") << QStringLiteral("Liberation Sans");
        QTest::newRow("banner and splash titles") << QStringLiteral("Serif") << QStringLiteral("DejaVu Serif");
        QTest::newRow("picture signs") << QStringLiteral("Sans Serif") << QStringLiteral("DejaVu Sans");
    }

    void familyResolvesToTheFontMeant()
    {
        QFETCH(QString, asked);
        QFETCH(QString, resolved);
        QCOMPARE(QFontInfo(QFont(asked, 10)).family(), resolved);
    }

    void arialHasArialsWidths()
    {
        // Arial's advance widths at 1000 units per em: "H" 722, "a" 556, space 278.
        QFont arial(QStringLiteral("Arial"));
        arial.setPixelSize(1000);
        arial.setHintingPreference(QFont::PreferNoHinting);
        const QFontMetricsF metrics(arial);
        QCOMPARE(qRound(metrics.horizontalAdvance(QLatin1Char('H'))), 722);
        QCOMPARE(qRound(metrics.horizontalAdvance(QLatin1Char('a'))), 556);
        QCOMPARE(qRound(metrics.horizontalAdvance(QLatin1Char(' '))), 278);
    }

    void applicationFontIsDejaVuSans()
    {
        QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("DejaVu Sans"));
    }
};

QTEST_MAIN(TestFonts)
#include "test_fonts.moc"
