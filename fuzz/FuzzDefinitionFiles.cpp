// Runs detection and the matching reader on arbitrary bytes; every input that reads is
// written back and read again, and the entries must come back equal.
#include "formats/CarFile.h"
#include "formats/Detect.h"
#include "formats/Errors.h"
#include "formats/TextDatabase.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

namespace {

using namespace tavro::formats;

std::span<const std::uint8_t> bytesOf(const std::string &text)
{
    return {reinterpret_cast<const std::uint8_t *>(text.data()), text.size()};
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void textRoundTrip(std::span<const std::uint8_t> content)
{
    const Document document = parseText(content);
    const std::string written = serializeText(document);
    const Document again = parseText(bytesOf(written));
    check(again.entries() == document.entries());
    check(serializeText(again) == written);
}

void carRoundTrip(FileKind kind, std::span<const std::uint8_t> content)
{
    const Document document = parseCar(kind, content);
    const std::string original(reinterpret_cast<const char *>(content.data()), content.size());

    // Writing back the names as read changes no byte.
    std::string copy = original;
    patchCarNames(copy, document);
    check(copy == original);
    check(parseCar(kind, bytesOf(copy)).entries() == document.entries());

    // Changed names (longer ones cut to the field) come back as written, nothing else moves.
    Document renamed = document;
    for (std::size_t i = 0; i < renamed.size(); ++i) {
        const std::string name(renamed.text(i));
        std::string longer = name + "#" + name;
        if (longer.size() > std::size_t(CarNameSize))
            longer.resize(CarNameSize);
        while (!longer.empty() && longer.back() == '\0')
            longer.pop_back();
        renamed.setText(i, longer);
    }
    patchCarNames(copy, renamed);
    check(copy.size() == original.size());
    check(parseCar(kind, bytesOf(copy)) == renamed);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::span<const std::uint8_t> content(data, size);
    const FileKind kind = decideKind(content);
    try {
        if (kind == FileKind::Text)
            textRoundTrip(content);
        else
            carRoundTrip(kind, content);
    } catch (const DefinitionError &) {
        // A refused file is a fine outcome; only crashes and mismatches are faults.
    }
    return 0;
}
