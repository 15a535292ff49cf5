// The register window over a million persons: opening, a page, End, a letter and the sort
// switch, each as the median of repeated runs (offscreen). The tags are built ahead once, first,
// as the start builds them (startup_bench times the first use of every window after a real start).
//
//   register_window_bench [records]     (default 1000000; the table is cached under /tmp)
#include "engine/DbfTable.h"
#include "engine/Schema.h"
#include "engine/WorkArea.h"
#include "frame/AppContext.h"
#include "platform/MessageBox.h"
#include "registers/RegisterDefinition.h"
#include "registers/RegisterWindow.h"
#include "tools/sample/SampleData.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>
#include <time.h>
#include <string>
#include <vector>

namespace {

// The limit for the median wall time of each action. The text that report prints for a slow one
// names the number again, so the two have to change together.
constexpr double kLimitMs = 20.0;

// The least a register window can be given to run in: it reaches the workspace, while requests to
// open other windows yield nothing. It holds the workspace by reference, so the workspace must
// outlive it.
class BenchContext : public frame::AppContext {
public:
    explicit BenchContext(engine::Workspace& workspace) : m_workspace(workspace) {}
    engine::Workspace& workspace() override { return m_workspace; }
    QWidget* openModule(const QString&, const frame::ModuleArgs&) override { return nullptr; }
    QWidget* openSingle(const QString&, frame::Opening) override { return nullptr; }
    bool isOpen(const QString&) const override { return false; }
    QWidget* dialogParent() override { return nullptr; }
    // Deletion is put off to the event loop, as the request may come from the window's own code,
    // which still has to return.
    void closeWindow(QWidget* window) override { window->deleteLater(); }

private:
    engine::Workspace& m_workspace;
};

// Writes `count` persons in random name and number order, in batches, beside the cache file,
// and moves it into place when complete.
bool writePersons(const std::string& path, std::uint32_t count, std::string* error)
{
    static const char* surnames[] = {"Novák", "Svoboda", "Novotný", "Dvořák", "Černý", "Procházka", "Kučera",
                                     "Veselý", "Horák", "Němec", "Marek", "Pospíšil", "Hájek", "Jelínek",
                                     "Král", "Růžička", "Beneš", "Fiala", "Sedláček", "Doležal", "Zeman",
                                     "Kolář", "Navrátil", "Čermák", "Urban", "Vaněk", "Blažek", "Kříž",
                                     "Kovář", "Bartoš", "Chalupa", "Cibulka", "Šimek", "Štěpánek", "Tichý",
                                     "Ťoupalík", "Žák", "Žižka", "Řezníček", "Ondráček", "Gregor", "Eliáš",
                                     "Ibl", "Lukeš", "Malý", "Polák", "Rychlý", "Slavík", "Toman", "Vacek",
                                     "Yvetot", "Zelený", "Adamec", "Chmel", "Jirásek", "Kratochvíl"};
    static const char* forenames[] = {"Jan", "Petr", "Josef", "Pavel", "Jiří", "Karel", "Marie", "Jana",
                                      "Eva", "Anna", "Václav", "Tomáš", "Miroslav", "Zdeněk", "Jaroslav",
                                      "Alena", "Věra", "Ludmila", "Oldřich", "Bohumil"};
    // Everything is written under this name first. A run that breaks off leaves only the partial
    // file, so a table under the final name is a complete one.
    const std::string partial = path + ".part";
    auto table = engine::DbfTable::create(partial, sample::fieldsOf("stb_os_az_rp"), error);
    if (!table)
        return false;
    const int jmeno = table->fieldIndex("jmeno"), regCis = table->fieldIndex("reg_cis"),
              krJmeno = table->fieldIndex("kr_jmeno"), datumNar = table->fieldIndex("datum_nar"),
              utvar = table->fieldIndex("utvar");
    // A fixed seed gives the same sequence of random numbers each time, so a table written again
    // after the cache is emptied is comparable with the last.
    std::mt19937_64 random(20260101);
    std::vector<std::string> batch;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string record = table->blankRecord();
        const std::string name = std::string(surnames[random() % std::size(surnames)]) + " "
            + forenames[random() % std::size(forenames)];
        // The longest number, "999999/99", takes 9 characters and a date always 10, so both fit
        // with their closing zero. Days stop at 28, which every month has; years run from 1920 to
        // 1979.
        char number[16], birth[16];
        std::snprintf(number, sizeof number, "%u/%02u", unsigned(random() % 900000 + 100000), unsigned(random() % 90 + 10));
        std::snprintf(birth, sizeof birth, "%02u.%02u.19%02u", unsigned(random() % 28 + 1), unsigned(random() % 12 + 1),
                      unsigned(random() % 60 + 20));
        // The chain stops at the first field that cannot be set. Every 17th record, beginning with
        // the first, gets a null date of birth, so the table has empty dates too.
        bool ok = table->setField(record, jmeno, engine::Value::of(name), error)
            && table->setField(record, regCis, engine::Value::of(number), error)
            && table->setField(record, krJmeno, engine::Value::of("Krycí " + std::to_string(i % 5000)), error)
            && table->setField(record, datumNar, i % 17 == 0 ? engine::Value::null() : engine::Value::of(birth), error)
            && table->setField(record, utvar, engine::Value::of("Správa StB Praha"), error);
        if (!ok)
            return false;
        batch.push_back(std::move(record));
        // Full batches are written at 20000 records and the rest with the last record: 45000
        // persons make batches of 20000, 20000 and 5000.
        if (batch.size() == 20000 || i + 1 == count) {
            if (!table->append(batch, error))
                return false;
            batch.clear();
        }
    }
    // The table is let go before the rename, so that the file takes its final name only once the
    // writing is over.
    table.reset();
    std::error_code failure;
    std::filesystem::rename(partial, path, failure);
    if (failure) {
        *error = failure.message();
        return false;
    }
    return true;
}

// Takes a copy because sorting would disturb the caller's order. The list must not be empty; with
// 21 samples the middle one is the 11th smallest.
double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

struct Sample {
    double wall;   // ms
    double cpu;    // ms of processor time of the whole program (the painter helps itself to a thread pool)
};

double processCpuMs()
{
    timespec now{};
    // This clock adds up the time of all threads of the process, so the cpu figure can exceed the
    // wall time when painting runs in parallel.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

Sample measure(const std::function<void()>& action)
{
    QElapsedTimer timer;
    const double cpu = processCpuMs();
    timer.start();
    action();
    QApplication::processEvents();   // the repaint that the move asks for
    // Values in braces are evaluated from left to right: the wall time is read first, so reading
    // the processor clock doesn't count towards it.
    return {timer.nsecsElapsed() / 1e6, processCpuMs() - cpu};
}

// Only the wall median decides the result. One slow run shows up in the printed maximum without
// failing the action, and the cpu time is there for information.
bool report(const char* what, const std::vector<Sample>& samples)
{
    std::vector<double> wall, cpu;
    for (const Sample& sample : samples) {
        wall.push_back(sample.wall);
        cpu.push_back(sample.cpu);
    }
    const double value = median(wall);
    const bool fast = value < kLimitMs;
    std::printf("  %-28s median %7.2f ms wall, %7.2f ms cpu  (max wall %7.2f, %zu runs)  %s\n", what, value,
                median(cpu), *std::max_element(wall.begin(), wall.end()), samples.size(),
                fast ? "ok" : "OVER 20 ms");
    return fast;
}

void press(QWidget* target, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    // sendEvent delivers at once and doesn't take ownership, so the events can live on the stack
    // and the key has been handled when this returns. Only the repaint may still be waiting.
    QApplication::sendEvent(target, &down);
    QApplication::sendEvent(target, &up);
}

} // namespace

int main(int argc, char* argv[])
{
    // Qt reads the variable when the application object is created, so it is set before that. A
    // platform chosen by the user is kept, which allows watching the run on a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::setMessageHook([](const platform::Message&) {});

    const std::uint32_t count = argc > 1 ? std::uint32_t(std::strtoul(argv[1], nullptr, 10)) : 1000000;
    const std::string folder = "/tmp/mirtak-register-bench";
    QDir().mkpath(QString::fromStdString(folder));
    // The count is part of the name, so each size has a cached table of its own.
    const std::string path = folder + "/stb_os_az_rp-" + std::to_string(count) + ".dbf";

    std::string error;
    if (!std::filesystem::exists(path)) {
        std::printf("writing %u records to %s ...\n", count, path.c_str());
        QElapsedTimer timer;
        timer.start();
        if (!writePersons(path, count, &error)) {
            std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), error.c_str());
            return 2;
        }
        std::printf("  written in %.1f s\n", timer.elapsed() / 1000.0);
    }

    engine::Workspace workspace;
    QElapsedTimer timer;
    timer.start();
    engine::WorkArea* area = workspace.open(3, "stb_os_az_rp", path, engine::DbfTable::Mode::ReadOnly,
                                            engine::tagsFor("stb_os_az_rp"), &error);
    if (!area) {
        std::fprintf(stderr, "cannot open %s: %s\n", path.c_str(), error.c_str());
        return 2;
    }
    std::printf("register window over %u records of stb_os_az_rp\n", area->recordCount());
    std::printf("  %-28s %8.1f ms\n", "opening the table", timer.nsecsElapsed() / 1e6);
    // As the start does: both tags built on other threads while the splash stands.
    timer.restart();
    workspace.buildTagsAhead();
    // The builders work on their own threads, so this one waits until both tags are reported
    // ready. Looking every 200 microseconds makes the time at most slightly too long.
    while (!area->tagReady("jmeno") || !area->tagReady("reg_cis"))
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    std::printf("  %-28s %8.1f ms  (once per run, %u threads, during the splash)\n", "both tags built ahead",
                timer.nsecsElapsed() / 1e6, workspace.builders().threads());
    for (const char* name : {"jmeno", "reg_cis"}) {
        timer.restart();
        // The tag is ready by now, so this times what the first use still costs on this thread.
        area->tag(name);
        std::printf("  %-28s %8.3f ms\n", (std::string("first use of tag ") + name).c_str(), timer.nsecsElapsed() / 1e6);
    }

    BenchContext context(workspace);
    const registers::RegisterDefinition& definition = *registers::registerDefinition("rposstb");
    bool fast = true;
    const int runs = 21;

    std::vector<Sample> opening;
    for (int i = 0; i < runs; ++i) {
        // Each opening starts from another place in the table, chosen outside the timing. With a
        // million records the runs begin at 1, 40504, 81007 and so on.
        area->goRecord(1 + (i * 40503u) % area->recordCount());
        registers::RegisterWindow* window = nullptr;
        opening.push_back(measure([&] {
            window = registers::RegisterWindow::create(context, definition, {});
            window->resize(1300, 700);
            window->show();
        }));
        // Deleted after the measurement, so closing isn't timed and the next run builds its window
        // from nothing.
        delete window;
    }
    // The & has no short cut and report is called in any case, so every line is printed even after
    // an action has been too slow.
    fast &= report("opening the window", opening);

    auto* window = registers::RegisterWindow::create(context, definition, {});
    window->resize(1300, 700);
    window->show();
    QApplication::processEvents();
    // The parts are found by object name and used without a check, so these strings must match the
    // names that the window gives its widgets.
    auto* grid = window->findChild<QTableView*>("Grid1");
    QWidget* letters = window->findChild<QWidget*>("Container5");
    QWidget* sortGroup = window->findChild<QWidget*>("Commandgroup1");

    std::vector<Sample> pageDown, end, letter, sortByNumber, sortStored;
    area->goTop();
    // Nothing is reset between the runs: each PgDn goes on from where the one before has left the
    // grid.
    for (int i = 0; i < runs; ++i)
        pageDown.push_back(measure([&] { press(grid, Qt::Key_PageDown); }));
    for (int i = 0; i < runs; ++i) {
        // Back to the start first, with the repaint done outside the timing; otherwise every End
        // after the first would have nowhere to go.
        press(grid, Qt::Key_Home);
        QApplication::processEvents();
        end.push_back(measure([&] { press(grid, Qt::Key_End); }));
    }
    // Matches Command3 to Command33, 31 names in all. The anchors keep out longer ones such as
    // Command34 or Command100.
    const QList<QPushButton*> letterButtons = letters->findChildren<QPushButton*>(QRegularExpression("^Command([3-9]|[12][0-9]|3[0-3])$"));
    for (int i = 0; i < runs; ++i) {
        // Steps of 7 move between distant letters. With 31 buttons the 21 runs press 21 different
        // ones, as 7 and 31 share no factor: run 5 presses button 35 - 31 = 4.
        QPushButton* button = letterButtons[(i * 7) % letterButtons.size()];
        letter.push_back(measure([&] { button->click(); }));
    }
    // Searched below the sort group only, since names of this pattern are used for the letter
    // buttons as well.
    auto* byStored = sortGroup->findChild<QPushButton*>("Command1");
    auto* byNumber = sortGroup->findChild<QPushButton*>("Command2");
    for (int i = 0; i < runs; ++i) {
        area->goRecord(1 + (i * 77777u) % area->recordCount());
        // The two clicks alternate, so each one is a real change of order and not a second press
        // of the sort already in force.
        sortByNumber.push_back(measure([&] { byNumber->click(); }));
        sortStored.push_back(measure([&] { byStored->click(); }));
    }
    fast &= report("PgDn", pageDown);
    fast &= report("End", end);
    fast &= report("a letter", letter);
    fast &= report("sort button 2 (reg_cis)", sortByNumber);
    fast &= report("sort button 1 (stored)", sortStored);
    delete window;
    // Exit code 0 means that every median was under the limit and 1 that some action was too slow;
    // 2 is returned earlier when the table cannot be written or opened.
    return fast ? 0 : 1;
}
