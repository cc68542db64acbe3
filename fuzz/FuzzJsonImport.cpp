// Runs import's JSON reading on arbitrary bytes; every document it takes is dumped and read
// again, and must come back equal.
#include "cli/ImportError.h"
#include "cli/JsonDocumentReader.h"
#include "cli/JsonDocumentWriter.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tavro;
    const std::string_view json(reinterpret_cast<const char *>(data), size);
    formats::Document document;
    try {
        // A limit inside the inputs' range, so that its edge is reached too.
        document = cli::documentFromJson(json, 2048);
    } catch (const cli::ImportError &) {
        return 0; // a refused document is a fine outcome
    }
    const formats::Document again = cli::documentFromJson(cli::documentToJson(document));
    if (again.kind != document.kind || again.entries() != document.entries())
        std::abort();
    return 0;
}
