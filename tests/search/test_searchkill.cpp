// The data tool's search killed (SIGKILL) at many moments, from a fixed seed: the result table
// each kill leaves, and the same table once the next start has opened it for writing, read by
// the engine (which takes the header's count) and by a reader that takes records up to the end
// marker. Every record either of them sees must be whole: the hit that the search, run to its
// end, writes at that place.
//
// MIRTAK_KILL_TRIALS and MIRTAK_KILL_SCALE make a longer run by hand.
#include "engine/DbfTable.h"
#include "search/core/DataFolder.h"
#include "search/core/HitWriter.h"
#include "tools/sample/SampleData.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <random>
#include <thread>

namespace {

std::string readBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

std::size_t le16(const std::string& bytes, std::size_t at)
{
    return std::size_t(static_cast<unsigned char>(bytes[at])) | std::size_t(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

// As a reader that does not look at the header's count: record after record, up to the end
// marker or the end of the file.
struct MarkerReading {
    std::vector<std::string> records;
    std::string fault;   // a torn record or a byte that begins no record
};

MarkerReading readToEndMarker(const std::string& bytes)
{
    MarkerReading reading;
    if (bytes.size() < 32) {
        reading.fault = "no header";
        return reading;
    }
    const std::size_t headerLength = le16(bytes, 8);
    const std::size_t recordLength = le16(bytes, 10);
    for (std::size_t at = headerLength; at < bytes.size() && bytes[at] != '\x1A'; at += recordLength) {
        const std::string number = std::to_string(reading.records.size() + 1);
        if (bytes[at] != ' ' && bytes[at] != '*') {
            reading.fault = "record " + number + " begins with byte " + std::to_string(static_cast<unsigned char>(bytes[at]));
            break;
        }
        if (at + recordLength > bytes.size()) {
            reading.fault = "record " + number + " is torn (" + std::to_string(bytes.size() - at) + " bytes)";
            break;
        }
        reading.records.push_back(bytes.substr(at, recordLength));
    }
    return reading;
}

int fromEnvironment(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

} // namespace

class SearchKillTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void killedAtManyMoments();

private:
    struct Seen {
        std::uint32_t byCount = 0;
        std::size_t byMarker = 0;
    };
    // Both readings of hledat.dbf; a fault names the first record that is not the full run's.
    std::string read(Seen* seen) const;
    std::string hledat() const { return m_dir.filePath("hledat.dbf").toStdString(); }
    QProcess* startSearch(QObject* parent) const;

    QTemporaryDir m_dir;
    std::vector<std::string> m_hits;   // the records of the search run to its end
    qint64 m_runMs = 0;
};

QProcess* SearchKillTest::startSearch(QObject* parent) const
{
    auto* process = new QProcess(parent);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(QStringLiteral(MIRTAK_DATA_TOOL), {"search", m_dir.path(), "dnar", "1"});
    return process;
}

void SearchKillTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    sample::Options options;
    options.scale = fromEnvironment("MIRTAK_KILL_SCALE", 1);
    options.seed = 7;
    std::string error;
    QVERIFY2(sample::generate(m_dir.path().toStdString(), options, &error), error.c_str());

    QElapsedTimer timer;
    timer.start();
    QProcess* run = startSearch(this);
    QVERIFY(run->waitForFinished(120000));
    m_runMs = timer.elapsed();
    QCOMPARE(run->exitCode(), 0);

    const MarkerReading reading = readToEndMarker(readBytes(hledat()));
    QVERIFY2(reading.fault.empty(), reading.fault.c_str());
    m_hits = reading.records;
    const auto table = engine::DbfTable::open(hledat(), engine::DbfTable::Mode::ReadOnly, &error);
    QVERIFY2(table, error.c_str());
    QCOMPARE(std::size_t(table->recordCount()), m_hits.size());
    // Enough hits for many batches of writing.
    QVERIFY(m_hits.size() > 10 * search::HitWriter::batchSize);
    qInfo("%zu hits in %lld ms", m_hits.size(), m_runMs);
}

std::string SearchKillTest::read(Seen* seen) const
{
    const MarkerReading reading = readToEndMarker(readBytes(hledat()));
    if (!reading.fault.empty())
        return "read up to the end marker: " + reading.fault;
    for (std::size_t i = 0; i < reading.records.size(); ++i) {
        if (i >= m_hits.size() || reading.records[i] != m_hits[i])
            return "read up to the end marker: record " + std::to_string(i + 1) + " is no hit of the search";
    }
    seen->byMarker = reading.records.size();

    std::string error;
    const auto table = engine::DbfTable::open(hledat(), engine::DbfTable::Mode::ReadOnly, &error);
    if (!table)
        return "read by its count: " + error;
    seen->byCount = table->recordCount();
    if (seen->byCount > m_hits.size())
        return "read by its count: " + std::to_string(seen->byCount) + " records";
    for (std::uint32_t recno = 1; recno <= seen->byCount; ++recno) {
        const std::string& hit = m_hits[recno - 1];
        bool same = !table->isDeleted(recno);
        for (int field = 0; same && field < int(table->fields().size()); ++field) {
            const engine::FieldDescriptor& descriptor = table->fields()[field];
            same = table->rawBytes(recno, field) == std::string_view(hit).substr(descriptor.offset, descriptor.length);
        }
        if (!same)
            return "read by its count: record " + std::to_string(recno) + " is no hit of the search";
    }
    return {};
}

void SearchKillTest::killedAtManyMoments()
{
    const int trials = fromEnvironment("MIRTAK_KILL_TRIALS", 50);
    std::mt19937 random(20261231);
    // From the start of the process to somewhat past the end of a search.
    std::uniform_int_distribution<qint64> moment(0, m_runMs * 1200);
    int ranThrough = 0, whileWriting = 0, wholeAfterKill = 0, sameAfterKill = 0, wholeAfterStart = 0;
    QString firstFault;
    auto fault = [&firstFault](int trial, const QString& what) {
        if (firstFault.isEmpty())
            firstFault = QString("trial %1: %2").arg(trial).arg(what);
    };
    for (int trial = 0; trial < trials; ++trial) {
        const qint64 microseconds = moment(random);
        QProcess* process = startSearch(nullptr);
        QVERIFY(process->waitForStarted());
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
        process->kill();
        QVERIFY(process->waitForFinished(60000));
        if (process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0)
            ++ranThrough;
        delete process;

        Seen killed;
        const std::string afterKill = read(&killed);
        if (afterKill.empty()) {
            ++wholeAfterKill;
            // The two readings part only between the write that ends a batch's records and the
            // write of the count (and inside an emptying), and then by whole hits of this search.
            if (killed.byMarker == killed.byCount)
                ++sameAfterKill;
            else if (killed.byMarker < killed.byCount)
                fault(trial, "the end marker stands before the counted records");
            else
                qInfo("trial %d: %u hits by the count, %zu up to the end marker", trial, killed.byCount, killed.byMarker);
        } else {
            fault(trial, QString("killed after %1 µs: %2").arg(microseconds).arg(QString::fromStdString(afterKill)));
        }
        if (std::max<std::size_t>(killed.byCount, killed.byMarker) < m_hits.size() && (killed.byCount || killed.byMarker))
            ++whileWriting;

        {
            engine::Workspace workspace;
            std::string error;
            if (!search::openDataFolder(workspace, m_dir.path().toStdString(), &error)) {
                fault(trial, QString::fromStdString("the next start: " + error));
                continue;
            }
        }
        Seen started;
        const std::string afterStart = read(&started);
        const std::string bytes = readBytes(hledat());
        if (!afterStart.empty())
            fault(trial, QString::fromStdString("after the next start: " + afterStart));
        else if (started.byCount != killed.byCount)
            fault(trial, QString("the next start kept %1 of %2 counted hits").arg(started.byCount).arg(killed.byCount));
        else if (started.byMarker != started.byCount)
            fault(trial, "after the next start the readers differ");
        else if (bytes.size() != le16(bytes, 8) + std::size_t(started.byCount) * le16(bytes, 10) + 1 || bytes.back() != '\x1A')
            fault(trial, "after the next start the file does not end with the marker after the counted records");
        else
            ++wholeAfterStart;
    }
    qInfo("%d trials (%d killed while writing, %d ran through): whole after the kill %d, the same for both readers %d, "
          "whole and the same after the next start %d",
          trials, whileWriting, ranThrough, wholeAfterKill, sameAfterKill, wholeAfterStart);
    QVERIFY2(firstFault.isEmpty(), qPrintable(firstFault));
}

QTEST_GUILESS_MAIN(SearchKillTest)
#include "test_searchkill.moc"
