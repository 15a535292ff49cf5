// mirtak-shots START_DIR OUT_DIR [WIDTHxHEIGHT]: starts Mirtak over the data of START_DIR with
// no splash and no wait, opens every window once and saves a picture of the main window with it,
// so that a developer can look at each window at the maximised size without a desktop.
#include "app/AppModules.h"
#include "frame/MainContext.h"
#include "frame/MainWindow.h"
#include "frame/Startup.h"
#include "platform/MessageBox.h"
#include "platform/ModalChildWindow.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QDir>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

void save(QWidget& window, const QString& path)
{
    QApplication::processEvents();
    QApplication::processEvents();
    window.grab().save(path);
    std::printf("%s\n", qPrintable(path));
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fputs("usage: mirtak-shots START_DIR OUT_DIR [WIDTHxHEIGHT]\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const QString outDir = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir().mkpath(outDir);
    QDir::setCurrent(QString::fromLocal8Bit(argv[1]));
    platform::setMessageHook([](const platform::Message& m) {
        std::printf("message [%d] %s: %s\n", m.icon, qPrintable(m.title), qPrintable(m.text));
    });

    frame::Startup startup(app::registerModules);
    // Not shorter: on X11 a splash that ends within the showing of its window leaves its exec
    // waiting for good.
    startup.setSplashDuration(50);
    startup.setWaitDuration(50);
    if (!startup.start())
        return 1;
    frame::MainWindow& main = *startup.mainWindow();
    if (argc > 3) {
        const QStringList size = QString::fromLocal8Bit(argv[3]).split('x');
        main.showNormal();
        main.resize(size.value(0).toInt(), size.value(1).toInt());
    }
    save(main, outDir + "/main.png");

    // The modal child windows: the chooser, and the find dialog over a register window.
    auto saveModal = [&main, &outDir](const QString& name) {
        QTimer::singleShot(0, &main, [&main, outDir, name] {
            save(main, outDir + "/" + name + ".png");
            if (QDialog* dialog = platform::ModalChildWindow::current())
                dialog->reject();
        });
    };
    frame::MainContext& context = main.context();
    saveModal("vybersv");
    context.browse();
    if (QWidget* list = context.openModule("rposstb", {})) {
        if (auto* find = list->findChild<QPushButton*>("Command4")) {
            saveModal("hledatsvazek");
            find->click();
        }
        context.closeWindow(list);
        QApplication::processEvents();
    }

    const QStringList modules = {"rposstb", "aposstb", "rpobstb", "apobstb", "ossnb", "obsnb",
                                 "dodatky", "vkr", "zpmirtak", "fullhledat", "fullhledatres",
                                 "informace", "hlp", "infodata", "oprogramu"};
    for (const QString& module : modules) {
        QWidget* window = context.openModule(module, {});
        if (!window) {
            std::printf("%s: no window\n", qPrintable(module));
            continue;
        }
        save(main, outDir + "/" + module + ".png");
        context.closeWindow(window);
        QApplication::processEvents();
    }
    for (const QString& module : {QString("zkratkymirtak"), QString("cutv")}) {
        QWidget* window = context.openModule(module, {});
        if (!window)
            continue;
        save(*window, outDir + "/" + module + ".png");
        context.closeWindow(window);
    }
    return 0;
}
