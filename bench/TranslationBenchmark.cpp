// Export and merge of a 9999-entry pair of text databases inside the process, each beside a
// floor that moves the same bytes (a copy of the inputs into one output string), so the ratio
// to the floor can be read from one run. bench/translation-ratios.sh times the whole tool.
#include "interchange/Csv.h"
#include "interchange/Export.h"
#include "interchange/Merge.h"
#include "interchange/Po.h"
#include "interchange/PoCatalog.h"
#include "interchange/Translation.h"

#include "formats/TextDatabase.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace tavro;

// Mostly letters and spaces, with the odd umlaut, quote, separator and line break.
std::string gameText(std::mt19937 &random, const char *language)
{
    static const std::string letters = "abcdefghijklmnopqrstuvwxyz     ABCDE,.";
    static const std::string odd = "\xE4\xF6\xFC\xE9\n\"%;";
    std::string text = language;
    for (std::size_t n = 20 + random() % 170; n > 0; --n)
        text += random() % 50 == 0 ? odd[random() % odd.size()] : letters[random() % letters.size()];
    return text;
}

// The pair (English source, German file), their CSV and PO exports on disk, made once.
class Pair
{
public:
    static Pair &get()
    {
        static Pair pair;
        return pair;
    }

    formats::Document english;
    formats::Document german;
    std::string englishBytes;
    std::string germanBytes;
    fs::path csvPath;
    fs::path poPath;
    std::size_t csvSize = 0;

private:
    Pair()
    {
        std::mt19937 random(1);
        for (std::int32_t i = 0; i < formats::MaxTextEntries; ++i) {
            english.append(i * 3, gameText(random, "en"));
            german.append(i * 3, gameText(random, "de"));
        }
        englishBytes = formats::serializeText(english);
        germanBytes = formats::serializeText(german);
        folder = fs::temp_directory_path() / ("tavro-bench-translation-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder);
        csvPath = folder / "de.csv";
        poPath = folder / "de.po";
        const auto units = interchange::exportUnits(german, &english);
        const std::string csv = interchange::writeCsv(units);
        csvSize = csv.size();
        std::ofstream(csvPath, std::ios::binary) << csv;
        std::ofstream(poPath, std::ios::binary) << interchange::writePo(units, {"de", "de", "2026-01-01 00:00+0000", false});
    }
    ~Pair()
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path folder;
};

void ExportCsv(benchmark::State &state)
{
    Pair &pair = Pair::get();
    for (auto _ : state) {
        std::string csv = interchange::writeCsv(interchange::exportUnits(pair.german, &pair.english));
        benchmark::DoNotOptimize(csv.data());
    }
}
BENCHMARK(ExportCsv)->Unit(benchmark::kMillisecond);

void ExportPo(benchmark::State &state)
{
    Pair &pair = Pair::get();
    for (auto _ : state) {
        std::string po = interchange::writePo(interchange::exportUnits(pair.german, &pair.english),
                                              {"de", "de", "2026-01-01 00:00+0000", false});
        benchmark::DoNotOptimize(po.data());
    }
}
BENCHMARK(ExportPo)->Unit(benchmark::kMillisecond);

// Floor of an export: the bytes of both files copied into one output of the export's size.
void ExportFloor(benchmark::State &state)
{
    Pair &pair = Pair::get();
    for (auto _ : state) {
        std::string out;
        out.reserve(pair.csvSize);
        out += pair.englishBytes;
        out += pair.germanBytes;
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(ExportFloor)->Unit(benchmark::kMillisecond);

// A merge that changes every text: read the translation, merge it into the English file,
// and build the new file's bytes.
void Merge(benchmark::State &state, interchange::TranslationFormat format)
{
    Pair &pair = Pair::get();
    const fs::path &path = format == interchange::TranslationFormat::Csv ? pair.csvPath : pair.poPath;
    for (auto _ : state) {
        formats::Document document = pair.english;
        // As tavro-def merge reads it: the targets only.
        const auto units = interchange::readTranslationUnits(path, format, true, nullptr, false);
        benchmark::DoNotOptimize(interchange::mergeTranslation(document, units));
        std::string bytes = formats::serializeText(document);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK_CAPTURE(Merge, Csv, interchange::TranslationFormat::Csv)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Merge, Po, interchange::TranslationFormat::Po)->Unit(benchmark::kMillisecond);

// The PO file read by gettext's library alone (with the scan for the entries' lines), and then
// its entries turned into units: how a PO merge's time divides between gettext and this code.
void PoReadByGettext(benchmark::State &state)
{
    Pair &pair = Pair::get();
    for (auto _ : state) {
        std::size_t entries = 0;
        interchange::visitPoCatalog(pair.poPath, [&entries](const interchange::PoMessageView &) { ++entries; });
        benchmark::DoNotOptimize(entries);
    }
}
BENCHMARK(PoReadByGettext)->Unit(benchmark::kMillisecond);

void PoUnitsFromEntries(benchmark::State &state)
{
    Pair &pair = Pair::get();
    const std::vector<interchange::PoMessage> messages = interchange::loadPoCatalog(pair.poPath);
    for (auto _ : state) {
        const std::vector<interchange::Unit> units = interchange::unitsFromPoCatalog(messages, true);
        benchmark::DoNotOptimize(units.data());
    }
}
BENCHMARK(PoUnitsFromEntries)->Unit(benchmark::kMillisecond);

// Floor of a merge: the translation file read whole, and the file's bytes copied once.
void MergeFloor(benchmark::State &state)
{
    Pair &pair = Pair::get();
    for (auto _ : state) {
        std::ifstream stream(pair.csvPath, std::ios::binary);
        std::string translation(pair.csvSize, '\0');
        stream.read(translation.data(), static_cast<std::streamsize>(translation.size()));
        std::string bytes = pair.englishBytes;
        benchmark::DoNotOptimize(translation.data());
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(MergeFloor)->Unit(benchmark::kMillisecond);

} // namespace
