#include "cli/Platform.h"
#include "cli/Tool.h"
#include "formats/FileHandle.h"

#include <exception>
#include <iostream>
#include <new>

int main(int argc, char **argv)
{
    // A file-size limit then fails a write with a message instead of ending the tool.
    tavro::formats::ignoreFileSizeSignal();
    std::ios::sync_with_stdio(false);
    tavro::cli::useBinaryStandardStreams();
    // Out of memory, or any failure a command did not foresee, ends in one line, not an abort.
    try {
        return tavro::cli::runTool(tavro::cli::commandLineArguments(argc, argv),
                                   {std::cin, std::cout, std::cerr});
    } catch (const std::bad_alloc &) {
        std::cerr << "tavro-def: out of memory\n";
    } catch (const std::exception &e) {
        std::cerr << "tavro-def: " << e.what() << '\n';
    }
    return 1;
}
