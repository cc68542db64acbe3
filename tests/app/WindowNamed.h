#pragma once

#include "app/MainWindow.h"

#include <QString>

namespace tavro::test {

/// The main window ("TForm1") or its dialog of that class name, made when it is not yet.
QWidget *windowNamed(app::TForm1 &window, const QString &name);

} // namespace tavro::test
