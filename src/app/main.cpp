#include "app/MainWindow.h"
#include "app/Startup.h"
#include "formats/FileHandle.h"

#include <QApplication>

// tavro-editor [--] [FILE]
int main(int argc, char *argv[])
{
    // A file-size limit then fails a save with its error box instead of ending the program.
    tavro::formats::ignoreFileSizeSignal();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavro Text Editor 1.1"));
    QGuiApplication::setDesktopFileName(QStringLiteral("tavro-text-editor"));

    // Qt has taken its own options out of the arguments by now.
    const std::unique_ptr<tavro::app::TForm1> mainWindow = tavro::app::startEditor(QApplication::arguments().mid(1));
    return QApplication::exec();
}
