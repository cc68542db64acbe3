#include "cli/Platform.h"
#include "cli/Tool.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char **argv)
{
    // QCoreApplication gives the arguments in full Unicode on every platform.
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    tavro::cli::useBinaryStandardStreams();
    return tavro::cli::runTool(arguments, {std::cin, std::cout, std::cerr});
}
