#include "app/AppModules.h"
#include "frame/Startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Mirtak reads no command line: the toolkit is given the program's name alone.
    int toolkitArgc = argc > 0 ? 1 : 0;
    QApplication app(toolkitArgc, argv);
    QApplication::setApplicationName(QStringLiteral("Mirtak"));
    return frame::Startup(app::registerModules).run();
}
