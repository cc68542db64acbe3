#include "app/MainWindow.h"
#include "formats/FileHandle.h"
#include "texts/SystemLanguage.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // A file-size limit then fails a save with its error box instead of ending the program.
    tavro::formats::ignoreFileSizeSignal();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavro Text Editor 1.1"));
    QGuiApplication::setDesktopFileName(QStringLiteral("tavro-text-editor"));

    // The main window picks the language from the system's and applies it; its four dialogs
    // are made on first use, in the language then in force.
    tavro::app::TForm1 mainWindow(tavro::texts::systemDefaultLangId());
    QApplication::setWindowIcon(mainWindow.windowIcon());
    mainWindow.show();
    return QApplication::exec();
}
