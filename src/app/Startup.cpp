#include "app/Startup.h"

#include "app/MainWindow.h"
#include "texts/SystemLanguage.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

namespace tavro::app {

QString fileArgument(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return {};
    if (arguments.first() == QLatin1String("--"))
        return arguments.value(1);
    return arguments.first();
}

std::unique_ptr<TForm1> startEditor(const QStringList &arguments, widgets::UserPrompts *prompts)
{
    // The main window picks the language from the system's and applies it; its four dialogs
    // are made on first use, in the language then in force.
    auto window = std::make_unique<TForm1>(texts::systemDefaultLangId(), prompts);
    QApplication::setWindowIcon(window->windowIcon());
    window->show();
    // Opened from the event loop, once the window is shown, so that a failure's box has the
    // window to stand on.
    const QString named = fileArgument(arguments);
    if (!named.isEmpty()) {
        // A relative name is taken from the working folder as it is now.
        const QString file = QFileInfo(named).absoluteFilePath();
        TForm1 *shown = window.get();
        QTimer::singleShot(0, shown, [shown, file] { shown->openFile(file); });
    }
    return window;
}

} // namespace tavro::app
