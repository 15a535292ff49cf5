#include "frame/Startup.h"

#include "engine/WorkArea.h"
#include "frame/MainContext.h"
#include "frame/MainWindow.h"
#include "frame/SplashWindow.h"
#include "platform/MessageBox.h"
#include "platform/WaitMessage.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace frame {

Startup::Startup(ModuleRegistration modules, const QString& startDirectory)
    : m_modules(std::move(modules))
    , m_settings(RuntimeSettings::forStartDirectory(startDirectory.isEmpty() ? QDir::currentPath() : startDirectory))
    , m_workspace(std::make_unique<engine::Workspace>())
{
}

Startup::~Startup()
{
    m_main.reset();
    m_workspace->closeAll();
}

int Startup::run()
{
    if (!start())
        return 1;
    return exec();
}

bool Startup::fail(const std::string& message)
{
    m_workspace->closeAll();
    platform::messageBox(nullptr, QString::fromStdString(message), platform::IconStop, QStringLiteral("Mirtak"));
    return false;
}

void Startup::notify(Stage stage, QWidget* window)
{
    if (m_observer)
        m_observer(stage, window);
}

bool Startup::start()
{
    // The program ends when its loop is ended, not when a window happens to be the last one.
    qApp->setQuitOnLastWindowClosed(false);

    // Settings: prefix comparison and no prompts are how the program works throughout; the
    // start directory becomes the default directory, with data on the table search path.
    if (!m_settings.apply())
        return fail("Složku " + QDir::toNativeSeparators(m_settings.startDirectory).toStdString()
                    + " nelze nastavit jako výchozí (složka neexistuje nebo do ní není přístup).");
    const DataFolder data(m_settings);

    // A start in a folder without the database writes nothing.
    if (!data.hasContainer())
        return fail("Soubor " + QDir::toNativeSeparators(data.containerPath()).toStdString()
                    + ": databáze Mirtak nebyla nalezena (soubor neexistuje). Program se spouští ve složce, "
                      "jejíž podsložka data obsahuje databázi.");

    std::string error;
    if (!data.createResultTable(&m_created, &error))
        return fail(error);

    // The tables are opened now, so that their tags are built on the other cores while the
    // splash window and the wait message stand; a fault is still reported after them.
    const DataFolder::Fault opened = data.openTables(*m_workspace, &error);
    if (opened == DataFolder::Fault::None)
        m_workspace->buildTagsAhead();

    {
        SplashWindow splash(m_splashMs);
        QTimer::singleShot(0, &splash, [this, &splash] { notify(Stage::Splash, &splash); });
        splash.exec();
    }
    {
        platform::WaitMessage wait(QStringLiteral("Načítá se..."));
        QTimer::singleShot(0, &wait, [this, &wait] { notify(Stage::Waiting, &wait); });
        // The first register window, drawn off screen, so that the reader's first one opens fast.
        engine::WorkArea* area = opened == DataFolder::Fault::None ? m_workspace->area("stb_os_az_rp") : nullptr;
        if (area && m_modules) {
            QTimer::singleShot(0, &wait, [this, path = area->table().path()] {
                ModuleRegistry registry;
                m_modules(registry);
                if (const ModuleWarmUp* warmUp = registry.findWarmUp(QStringLiteral("rposstb")))
                    (*warmUp)(path);
            });
        }
        wait.exec(m_waitMs);
    }

    switch (opened) {
    case DataFolder::Fault::None:
        break;
    case DataFolder::Fault::ResultTableInUse:
        return fail("Program Mirtak v této složce už běží: tabulku výsledků "
                    + QDir::toNativeSeparators(data.resultTablePath()).toStdString()
                    + " právě používá. Druhou kopii programu nelze spustit.");
    case DataFolder::Fault::Failed:
        if (m_created != DataFolder::Created::No) {
            data.removeCreatedResultTable();
            m_created = DataFolder::Created::No;
        }
        return fail(error);
    }

    m_main = std::make_unique<MainWindow>(*m_workspace, m_settings);
    if (m_modules)
        m_modules(m_main->context().registry());
    // Without a window manager to maximise it, the window still fills the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        m_main->setGeometry(screen->availableGeometry());
    m_main->showMaximized();
    m_main->activateWindow();
    return true;
}

int Startup::exec()
{
    QEventLoop loop;
    QObject::connect(m_main.get(), &MainWindow::unloaded, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QObject::connect(&m_main->context(), &MainContext::endRequested, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QTimer::singleShot(0, m_main.get(), [this] { notify(Stage::Running, m_main.get()); });
    loop.exec();
    // The end: every window and table still open closes with the program.
    m_main.reset();
    m_workspace->closeAll();
    return 0;
}

} // namespace frame
