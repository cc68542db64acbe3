#include "cli/Platform.h"
#include "cli/Tool.h"
#include "formats/FileHandle.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char **argv)
{
    // A file-size limit then fails a write with a message instead of ending the tool.
    tavro::formats::ignoreFileSizeSignal();
    // QCoreApplication gives the arguments in full Unicode on every platform.
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    tavro::cli::useBinaryStandardStreams();
    return tavro::cli::runTool(arguments, {std::cin, std::cout, std::cerr});
}
