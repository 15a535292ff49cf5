// startup_bench [DIR] [SCALE]: writes a sample data folder into DIR (a temporary one by
// default) and times the steps of a start that do not wait on purpose (no splash, no wait).
#include "app/AppModules.h"
#include "engine/WorkArea.h"
#include "frame/DataFolder.h"
#include "frame/MainContext.h"
#include "frame/MainWindow.h"
#include "tools/sample/SampleData.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    sample::Options options;
    if (argc > 2)
        options.scale = QString::fromLocal8Bit(argv[2]).toDouble();

    std::string error;
    QElapsedTimer clock;
    clock.start();
    if (!sample::generate(QDir(root).filePath("data").toStdString(), options, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("sample data (scale %.3g)     %8lld ms\n", options.scale, clock.restart());

    const frame::RuntimeSettings settings = frame::RuntimeSettings::forStartDirectory(root);
    const frame::DataFolder data(settings);
    QFile::remove(data.resultTablePath());
    frame::DataFolder::Created how;
    clock.restart();
    if (!data.createResultTable(&how, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("result table from template  %8.2f ms\n", clock.nsecsElapsed() / 1e6);

    engine::Workspace workspace;
    constexpr int rounds = 20;
    clock.restart();
    for (int round = 0; round < rounds; ++round) {
        if (data.openTables(workspace, &error) != frame::DataFolder::Fault::None) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    std::uint64_t records = 0;
    for (engine::WorkArea* area : workspace.areas())
        records += area->recordCount();
    std::printf("open the eleven tables      %8.2f ms  (%llu records)\n", clock.nsecsElapsed() / 1e6 / rounds,
                static_cast<unsigned long long>(records));

    clock.restart();
    {
        frame::MainWindow window(workspace, settings);
        app::registerModules(window.context().registry());
        window.showMaximized();
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&window, &activate);
        QCoreApplication::processEvents();
        std::printf("main window with toolbar    %8.2f ms\n", clock.nsecsElapsed() / 1e6);
    }
    return 0;
}
