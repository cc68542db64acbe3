// Runs import's JSON reading on arbitrary bytes; every document it takes is dumped and read
// again, and must come back equal. The quick reading must take every dump, give the same
// document as the full one whenever it takes one, and the two conversions of texts' runs must
// agree, as must the two ways of writing bytes as JSON.
#include "cli/ImportError.h"
#include "cli/JsonBytes.h"
#include "cli/JsonDocumentReader.h"
#include "cli/JsonDocumentWriter.h"
#include "cli/LatinRun.h"
#include "cli/QuickJsonDocument.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace tavro;

// Both conversions of the input taken as one run, into other memory.
void compareRuns(std::string_view raw)
{
    const std::string input = std::string(raw) + '"';
    const auto *from = reinterpret_cast<const unsigned char *>(input.data());
    std::string wide(raw.size(), '\0');
    std::string bytewise(raw.size(), '\0');
    cli::LatinRun a{from, reinterpret_cast<unsigned char *>(wide.data())};
    cli::LatinRun b{from, reinterpret_cast<unsigned char *>(bytewise.data())};
    cli::convertLatinRun(a, from + raw.size());
    cli::convertLatinRunBytewise(b, from + raw.size());
    if (a.at != b.at || a.fault != b.fault)
        std::abort();
    if (!a.fault && wide.compare(0, a.out - reinterpret_cast<unsigned char *>(wide.data()), bytewise, 0,
                                 b.out - reinterpret_cast<unsigned char *>(bytewise.data())) != 0)
        std::abort();
}

// Both ways of writing the input's bytes as JSON.
void compareForms(std::string_view bytes)
{
    std::string wide(cli::jsonBytesRoom(bytes.size()), '\0');
    std::string bytewise(cli::jsonBytesRoom(bytes.size()), '\0');
    const char *wideEnd = cli::writeJsonBytes(bytes, wide.data());
    const char *bytewiseEnd = cli::writeJsonBytesBytewise(bytes, bytewise.data());
    if (std::string_view(wide.data(), static_cast<std::size_t>(wideEnd - wide.data()))
        != std::string_view(bytewise.data(), static_cast<std::size_t>(bytewiseEnd - bytewise.data())))
        std::abort();
}

// What the quick reading takes, the full one takes the same.
void compareReaders(std::string_view json)
{
    const std::optional<formats::Document> quick = cli::quickDocumentFromJson(json);
    if (!quick)
        return;
    formats::Document full;
    try {
        full = cli::documentFromJson(json);
    } catch (const cli::ImportError &) {
        std::abort();
    }
    if (quick->kind != full.kind || quick->entries() != full.entries())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view json(reinterpret_cast<const char *>(data), size);
    compareRuns(json);
    compareForms(json);
    compareReaders(json);
    formats::Document document;
    try {
        // A limit inside the inputs' range, so that its edge is reached too.
        document = cli::documentFromJson(json, 2048);
    } catch (const cli::ImportError &) {
        return 0; // a refused document is a fine outcome
    }
    // A dump is read back alike by both readers, and the quick one takes every dump.
    const std::string dumped = cli::documentToJson(document);
    const formats::Document again = cli::documentFromJson(dumped);
    const std::optional<formats::Document> quickAgain = cli::quickDocumentFromJson(dumped);
    if (again.kind != document.kind || again.entries() != document.entries() || !quickAgain
        || quickAgain->kind != document.kind || quickAgain->entries() != document.entries())
        std::abort();
    return 0;
}
