#pragma once

#include <QStringList>

#include <memory>

namespace tavro::widgets {
class UserPrompts;
}

namespace tavro::app {

class TForm1;

/// The file named by the program's arguments (those after its name, Qt's own options taken
/// out): the first, or the one after a leading "--"; empty when there is none.
QString fileArgument(const QStringList &arguments);

/// Starts the editor as the program does: the main window in the system's language, shown,
/// and the file the arguments name opened from the event loop. prompts as for TForm1.
std::unique_ptr<TForm1> startEditor(const QStringList &arguments, widgets::UserPrompts *prompts = nullptr);

} // namespace tavro::app
