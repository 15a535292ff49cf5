// The start over the sample data set of scale 12, with the splash window and the wait message
// as the program shows them, and what follows in the same run: the first opening of every
// register window with its first letter and its first sort button, the first opening of the
// result window after a search of each kind that hits about a tenth of the records, the
// resident memory, and the tags built on one thread, on every core and by SQLite.
//
//   startup_bench [DATADIR] [--runs N]
//
// Without DATADIR the data set in /tmp/mirtak-bench-12 is used (generated there when absent);
// the program's result table is made in a start folder of the benchmark's own.
#include "BenchData.h"

#include "app/AppModules.h"
#include "engine/Schema.h"
#include "frame/MainContext.h"
#include "frame/MainWindow.h"
#include "frame/Startup.h"
#include "platform/MessageBox.h"
#include "search/core/DataFolder.h"
#include "search/core/SearchRun.h"

#include "BenchSqlite.h"

#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

namespace {

using bench::exec;
using bench::loadValues;

// The comparison is strict: an action of exactly 20.0 ms already counts as over.
constexpr double kLimitMs = 20.0;
// These figures only set the deadline that the measured start is held against, 3000 + 2000 + 50 =
// 5050 ms. Nothing passes them to Startup, so changing them moves the target and not the start.
constexpr int kSplashMs = 3000, kWaitMs = 2000, kStartSlackMs = 50;

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "startup_bench: %s\n", message.c_str());
    std::exit(1);
}

// A snapshot of how many tags are built. With no table open it is 0 of 0, which complete() takes
// as done, so a caller that may run before the tables are open must check for that first.
struct TagCount {
    int ready = 0, all = 0;
    bool complete() const { return ready == all; }
};

// Goes through the open tables and, for each, the tags that the schema lists for its alias, so a
// table without listed tags adds nothing to either number.
TagCount readyTags(engine::Workspace& workspace)
{
    TagCount count;
    for (engine::WorkArea* area : workspace.areas()) {
        for (const engine::TagSpec& spec : engine::tagsFor(area->alias())) {
            ++count.all;
            count.ready += area->tagReady(spec.name);
        }
    }
    return count;
}

// Taken from nanoseconds because QElapsedTimer::elapsed() gives whole milliseconds, too coarse for
// window times of a few ms.
double elapsedMs(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// An action and the repaint it asks for.
double timedMs(const std::function<void()>& action)
{
    // A widget's update() only posts its paint event, so the events are processed before the clock
    // is read; otherwise the painting would be left out. Whatever else is pending then is timed
    // too, which is why main clears the queue after closing a window.
    QElapsedTimer timer;
    timer.start();
    action();
    QApplication::processEvents();
    return elapsedMs(timer);
}

const char* verdict(double ms)
{
    return ms < kLimitMs ? "ok" : "OVER 20 ms";
}

// Takes the upper of the two middle values when the count is even: {10, 20} gives 20. The list
// must not be empty, which holds because main makes at least one run.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Polls five thousand times a second at most and has no time limit. It asks for no build itself,
// so the tags must be on their way by other means, such as buildTagsAhead().
void waitUntilBuilt(engine::Workspace& workspace)
{
    while (!readyTags(workspace).complete())
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

// Each of these windows must have a Command3 button inside Container5 and a Command2 button inside
// Commandgroup1, since main looks both up and clicks them.
const char* const registerModules[] = {"rposstb", "aposstb", "rpobstb", "apobstb", "ossnb", "obsnb", "dodatky", "vkr"};

} // namespace

int main(int argc, char* argv[])
{
    // Lets the benchmark run without a display. It has to come before QApplication, which picks
    // its platform when constructed; a value already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::string given;
    // Applies only to the tag builds at the end. The start and the first openings are measured
    // once, as a first use cannot be repeated in the same process.
    int runs = 3;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Text that is no number gives 0 from atoi and is raised to 1. A "--runs" without a value
        // after it falls through to the unknown argument error.
        if (arg == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "-h" || arg == "--help") {
            std::printf("usage: startup_bench [DATADIR] [--runs N]\n");
            return 0;
        } else if (given.empty() && arg[0] != '-')
            given = arg;
        else
            fail("neznámý argument " + arg);
    }
    // With a count of 1 Qt sees just the program name and does not parse the benchmark's own
    // arguments. QApplication keeps a reference to this variable, so it must live as long as app.
    int toolkitArgc = 1;
    QApplication app(toolkitArgc, argv);
    // Set before the start, so that a message raised during the run goes to a function that
    // returns at once.
    platform::setMessageHook([](const platform::Message&) {});

    std::string error;
    const std::string dataDir = given.empty() ? bench::prepareSharedData(&error) : given;
    if (dataDir.empty())
        fail(error);
    const bench::StartFolder folder(dataDir);
    // Read after QApplication exists and before Startup does, so that the toolkit's share can be
    // taken off the later figures.
    const long rssToolkit = bench::statusKb("VmRSS");
    bool allMet = true;

    // --- the start, as the reader sees it ---
    auto startup = std::make_unique<frame::Startup>(app::registerModules, QString::fromStdString(folder.root()));
    QElapsedTimer clock;
    // -1 stands for a moment that was not seen; allReadyAt keeps it if the tags are still
    // incomplete when the poll stops.
    double splashAt = -1, waitAt = -1, waitEndAt = -1, allReadyAt = -1;
    TagCount atWait, atWaitEnd;
    QTimer poll;
    // The timer fires only while events are processed, so the time it notes can lag behind the
    // last build by 2 ms or more.
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Keeps the first moment only. The check for open tables comes first because 0 of 0 tags
        // would pass for complete.
        if (allReadyAt < 0 && !startup->workspace().areas().empty() && readyTags(startup->workspace()).complete())
            allReadyAt = elapsedMs(clock);
    });
    startup->setObserver([&](frame::Startup::Stage stage, QWidget* window) {
        if (stage == frame::Startup::Stage::Splash)
            splashAt = elapsedMs(clock);
        if (stage == frame::Startup::Stage::Waiting) {
            // The time is read before the tags are counted, so that the counting does not add to
            // it.
            waitAt = elapsedMs(clock);
            atWait = readyTags(startup->workspace());
            // The end of the wait is the destruction of its window; merely hiding it would not be
            // noticed here.
            QObject::connect(window, &QObject::destroyed, [&] {
                waitEndAt = elapsedMs(clock);
                atWaitEnd = readyTags(startup->workspace());
            });
        }
    });
    // The clock runs before the poll, whose handler reads it, and before start(), so the stages
    // are all measured from the same zero.
    clock.start();
    poll.start();
    if (!startup->start())
        fail("start se nezdařil");
    // The loop that the program enters next: the main window's first paint and activation.
    QApplication::processEvents();
    const double mainAt = elapsedMs(clock);
    // Stopped for good here: its handler goes through startup, which is released further down.
    poll.stop();
    const TagCount atMain = readyTags(startup->workspace());
    engine::Workspace& workspace = startup->workspace();
    const std::uint32_t records = bench::registerRecords(workspace);

    std::printf("data: %s, %u register records\n\n", dataDir.c_str(), records);
    std::printf("the start (ms from its beginning)\n");
    std::printf("  splash window shown          %8.1f\n", splashAt);
    std::printf("  wait message shown           %8.1f   (the splash stood %.1f ms; %d of %d tags ready)\n", waitAt,
                waitAt - splashAt, atWait.ready, atWait.all);
    std::printf("  wait message ended           %8.1f   (it stood %.1f ms; %d of %d tags ready)\n", waitEndAt,
                waitEndAt - waitAt, atWaitEnd.ready, atWaitEnd.all);
    std::printf("  main window shown, active    %8.1f   (%.1f ms after the wait message; %d of %d tags ready)\n", mainAt,
                mainAt - waitEndAt, atMain.ready, atMain.all);
    std::printf("  every tag built by           %8.1f\n", allReadyAt);
    // Both conditions count: 5040 ms with all tags ready meets the target, while 5051 ms, or 5040
    // ms with one tag still building, misses it.
    const bool startMet = mainAt <= kSplashMs + kWaitMs + kStartSlackMs && atMain.complete();
    allMet = allMet && startMet;
    std::printf("  start %.1f ms against splash + wait + %d ms = %d ms: %s\n\n", mainAt, kStartSlackMs,
                kSplashMs + kWaitMs + kStartSlackMs, startMet ? "ok" : "MISSED");

    // VmHWM is the highest resident size so far and does not fall when memory is released, so the
    // peak of the start has to be read before the windows are opened.
    const long rssStarted = bench::statusKb("VmRSS"), peakStarted = bench::statusKb("VmHWM");

    // --- the first use of every window, from the end of the wait message ---
    frame::MainContext& context = startup->mainWindow()->context();
    std::printf("first use of each register window                open     letter \"A\"   sort button 2\n");
    for (const char* module : registerModules) {
        QWidget* window = nullptr;
        const double opening = timedMs([&] { window = context.openModule(QString::fromLatin1(module)); });
        if (!window)
            fail(std::string("okno ") + module + " se neotevřelo");
        // The button is looked up within its container, so that one of the same name elsewhere in
        // the window is not taken instead.
        auto* letter = window->findChild<QWidget*>("Container5")->findChild<QPushButton*>("Command3");
        auto* sort = window->findChild<QWidget*>("Commandgroup1")->findChild<QPushButton*>("Command2");
        // click() runs the connected slots before it returns. The letter comes first, so the sort
        // is timed on a window where the letter has already been pressed.
        const double letterMs = timedMs([&] { letter->click(); });
        const double sortMs = timedMs([&] { sort->click(); });
        const bool met = opening < kLimitMs && letterMs < kLimitMs && sortMs < kLimitMs;
        allMet = allMet && met;
        std::printf("  %-10s %8.2f ms %-10s %8.2f ms %-10s %8.2f ms %s\n", module, opening, verdict(opening), letterMs,
                    verdict(letterMs), sortMs, verdict(sortMs));
        // Closing and the events it leaves behind are dealt with here, outside the timed part, or
        // they would be charged to the next opening.
        context.closeWindow(window);
        QApplication::processEvents();
    }
    for (const char* module : {"zpmirtak", "fullhledat"}) {
        QWidget* window = nullptr;
        const double opening = timedMs([&] { window = context.openModule(QString::fromLatin1(module)); });
        std::printf("  %-10s %8.2f ms %s\n", module, opening, verdict(opening));
        if (window)
            context.closeWindow(window);
        QApplication::processEvents();
    }

    std::printf("\nthe result window after a search that hits about a tenth of the records\n");
    for (search::Kind kind : {search::Kind::Jmeno, search::Kind::KrJmeno, search::Kind::DNar, search::Kind::RCis}) {
        const bench::ShareKey key = bench::keyWithShare(bench::scannedFor(workspace, kind), records);
        if (key.key.empty()) {
            std::printf("  %-8s no key hits 5 to 20 %% of the records\n", search::kindCode(kind));
            allMet = false;
            continue;
        }
        QElapsedTimer timer;
        timer.start();
        const search::SearchOutcome outcome = search::runSearch(workspace, kind, key.key);
        const double searchMs = elapsedMs(timer);
        timer.restart();
        // Timed apart from the search and done before the window opens, so that the opening is
        // measured with the order already asked for.
        search::orderResults(workspace, kind);
        const double orderMs = elapsedMs(timer);
        if (!outcome.ok())
            fail(outcome.error);
        QWidget* window = nullptr;
        const double opening = timedMs([&] { window = context.openModule(QStringLiteral("fullhledatres")); });
        // Only the opening is held to the 20 ms; the search and its order are printed for
        // information.
        allMet = allMet && opening < kLimitMs;
        std::printf("  %-8s \"%s\" %7u hits (%4.1f %%): search %6.1f ms, its order %6.1f ms, result window %6.2f ms %s\n",
                    search::kindCode(kind), key.key.c_str(), outcome.hits, 100.0 * outcome.hits / records, searchMs,
                    orderMs, opening, verdict(opening));
        if (window)
            context.closeWindow(window);
        QApplication::processEvents();
    }
    // The memory is read once the last tag is finished, so that the figures cover all tags for
    // which room is allowed below.
    waitUntilBuilt(workspace);

    // --- memory ---
    const long rssWindows = bench::statusKb("VmRSS"), peakWindows = bench::statusKb("VmHWM");
    double fileBytes = 0, tagRecords = 0;
    for (engine::WorkArea* area : workspace.areas()) {
        std::error_code ec;
        fileBytes += double(bench::fs::file_size(area->table().path(), ec));
        // A table counts once for each of its tags: 100,000 records with 2 tags add 200,000, for
        // which 64 bytes each allow 12.8 million bytes.
        tagRecords += double(area->recordCount()) * double(engine::tagsFor(area->alias()).size());
    }
    const double allowed = fileBytes + 64.0 * tagRecords;
    const double toolkit = rssToolkit * 1024.0;
    std::printf("\nmemory (resident, MB): %.1f for the toolkit before the start; allowed for the data %.1f "
                "(files %.1f + 64 B x %.0f records x tags)\n",
                bench::mb(toolkit), bench::mb(allowed), bench::mb(fileBytes), tagRecords);
    // Judged by the peak, not by the present size, so a short rise during the start or a search
    // counts as well. The status figures are in kB, hence the 1024.
    const bool memoryMet = (peakWindows * 1024.0 - toolkit) <= allowed;
    allMet = allMet && memoryMet;
    std::printf("  after the start:              %8.1f now, %8.1f peak (%.1f above the toolkit)\n",
                bench::mb(rssStarted * 1024.0), bench::mb(peakStarted * 1024.0), bench::mb(peakStarted * 1024.0 - toolkit));
    std::printf("  after opening every window:   %8.1f now, %8.1f peak (%.1f above the toolkit; %.2f of allowed) %s\n\n",
                bench::mb(rssWindows * 1024.0), bench::mb(peakWindows * 1024.0),
                bench::mb(peakWindows * 1024.0 - toolkit), (peakWindows * 1024.0 - toolkit) / allowed,
                memoryMet ? "ok" : "OVER");
    // Ends the program's workspace before the builds are timed. The references workspace and
    // context are not valid from here on.
    startup.reset();

    // --- every tag built on one thread, on every core, and by SQLite ---
    const std::string ownResult = folder.root() + "/hledat-builds.dbf";
    std::vector<double> oneThread, parallel, sqliteAll;
    unsigned threads = 0;
    for (int run = 0; run < runs; ++run) {
        // 1 asks for a single builder, 0 leaves the number to the workspace, which is read back
        // below for the report. Taking both in each run spreads the machine's load over the two.
        for (const unsigned builders : {1u, 0u}) {
            // A new workspace for each measurement, so that no tag built in the one before is
            // found ready.
            engine::Workspace builds(builders);
            if (!search::openDataFolder(builds, dataDir, &error, ownResult))
                fail(error);
            // Started after the tables are open, so that only the building is measured.
            QElapsedTimer timer;
            timer.start();
            builds.buildTagsAhead();
            waitUntilBuilt(builds);
            (builders == 1 ? oneThread : parallel).push_back(elapsedMs(timer));
            if (builders == 0)
                threads = builds.builders().threads();
        }
    }
    {
        engine::Workspace values;
        if (!search::openDataFolder(values, dataDir, &error, ownResult))
            fail(error);
        sqlite3* db = nullptr;
        if (sqlite3_open(":memory:", &db) != SQLITE_OK)
            fail("SQLite: nelze otevřít databázi v paměti");
        // Loading the values into SQLite happens once and outside the clock. The pointers stay
        // good as long as the workspace values lives, that is, to the end of this block.
        std::vector<engine::WorkArea*> registers;
        for (engine::WorkArea* area : values.areas())
            if (engine::isRegisterTable(area->alias())) {
                loadValues(db, *area);
                registers.push_back(area);
            }
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            for (engine::WorkArea* area : registers)
                for (const engine::TagSpec& spec : engine::tagsFor(area->alias()))
                    exec(db, "CREATE INDEX " + area->alias() + "_" + spec.name + " ON " + area->alias() + " ("
                                 + spec.name + " COLLATE NOCASE)");
            // Read before the indexes are dropped. The dropping is needed for the next run, in
            // which CREATE INDEX would fail on a name that exists.
            sqliteAll.push_back(elapsedMs(timer));
            for (engine::WorkArea* area : registers)
                for (const engine::TagSpec& spec : engine::tagsFor(area->alias()))
                    exec(db, "DROP INDEX " + area->alias() + "_" + spec.name);
        }
        sqlite3_close(db);
    }
    // The printed ratios are the engine's time over SQLite's, so less than 1 means faster: 50 ms
    // against 100 ms shows as 0.50.
    const double one = median(oneThread), many = median(parallel), theirs = median(sqliteAll);
    std::printf("every tag of the eleven tables (median of %d; SQLite: the 16 tags of the register tables, "
                "one thread)\n", runs);
    std::printf("  one thread          %8.1f ms   %5.2f x SQLite\n", one, one / theirs);
    std::printf("  %2u threads          %8.1f ms   %5.2f x SQLite   (%.2f x faster than one thread)\n", threads, many,
                many / theirs, one / many);
    std::printf("  SQLite CREATE INDEX %8.1f ms\n\n", theirs);
    std::remove(ownResult.c_str());

    std::printf("targets: the start within splash + wait + 50 ms, every first use under 20 ms, memory within the "
                "engine's goal: %s\n", allMet ? "all met" : "MISSED");
    // 3 tells a missed target from a run that could not be finished, which fail() ends with 1.
    return allMet ? 0 : 3;
}
