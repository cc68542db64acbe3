// Editing a 9999-entry text database at the level of the entry table model: an ID move,
// an add, a delete and a replace-all, each with the checks that run before it, beside a
// floor of one pass over every entry's text in the same binary.
#include "document/EntryTableModel.h"
#include "rules/editing/AddCheck.h"
#include "rules/editing/CellEditCheck.h"
#include "formats/TextDatabase.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

namespace {

using tavro::document::EntryTableModel;
using namespace tavro::formats;
using namespace tavro::editing;

constexpr std::int32_t IdStep = 10;

// 9999 entries with ascending IDs 10, 20, ... and texts of 50 to 142 printable bytes.
Document largeDocument()
{
    Document document;
    document.kind = FileKind::Text;
    std::mt19937 random(1);
    for (std::int32_t i = 1; i <= MaxTextEntries; ++i) {
        std::string text(50 + random() % 93, '\0');
        for (char &byte : text)
            byte = static_cast<char>(0x20 + random() % 0xDF);
        document.append(i * IdStep, std::move(text));
    }
    return document;
}

void Floor_OnePassOverTexts(benchmark::State &state)
{
    EntryTableModel model;
    model.setDocument(largeDocument());
    for (auto _ : state) {
        std::uint64_t sum = 0;
        const Document &document = model.document();
        for (std::size_t i = 0; i < document.size(); ++i) {
            for (const char byte : document.text(i))
                sum += static_cast<unsigned char>(byte);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(Floor_OnePassOverTexts)->Unit(benchmark::kMicrosecond);

// The first entry takes an ID above all others and travels past every row to the end.
void IdMove_FirstToLast(benchmark::State &state)
{
    EntryTableModel model;
    model.setDocument(largeDocument());
    std::int32_t nextId = (MaxTextEntries + 1) * IdStep;
    for (auto _ : state) {
        const IdEditCheck check = checkIdEdit(model.document(), 0, std::to_string(nextId));
        if (check.outcome != IdEditOutcome::Accepted) {
            state.SkipWithError("ID move refused");
            break;
        }
        benchmark::DoNotOptimize(model.changeId(0, check.id));
        model.sorttext();
        nextId += IdStep;
    }
}
BENCHMARK(IdMove_FirstToLast)->Unit(benchmark::kMicrosecond);

// An entry with an ID below all others goes in front of every row.
void Add_AtTheFront(benchmark::State &state)
{
    EntryTableModel model;
    model.setDocument(largeDocument());
    for (auto _ : state) {
        const AddCheck check = checkAdd(model.document(), "5", "A new entry");
        if (check.outcome != AddOutcome::Accepted) {
            state.SkipWithError("add refused");
            break;
        }
        model.insertEntry(static_cast<int>(check.index), {check.id, "A new entry"});
        model.sorttext();
        state.PauseTiming();
        model.deleteEntry(static_cast<int>(check.index));
        state.ResumeTiming();
    }
}
BENCHMARK(Add_AtTheFront)->Unit(benchmark::kMicrosecond);

// Removing the first row moves every other row up.
void Delete_TheFirst(benchmark::State &state)
{
    EntryTableModel model;
    model.setDocument(largeDocument());
    for (auto _ : state) {
        const Entry removed = model.entry(0);
        benchmark::DoNotOptimize(model.deleteEntry(0));
        model.sorttext();
        state.PauseTiming();
        model.insertEntry(0, removed);
        state.ResumeTiming();
    }
}
BENCHMARK(Delete_TheFirst)->Unit(benchmark::kMicrosecond);

// A three-letter word that few texts hold: the whole search, few rewrites.
void ReplaceAll_RareWord(benchmark::State &state)
{
    EntryTableModel model;
    model.setDocument(largeDocument());
    bool forth = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.replaceAllTexts(forth ? "abc" : "xyz", forth ? "xyz" : "abc"));
        forth = !forth;
    }
}
BENCHMARK(ReplaceAll_RareWord)->Unit(benchmark::kMicrosecond);

// One letter in either case, held by most texts: nearly every row is rewritten each time.
void ReplaceAll_MostRows(benchmark::State &state)
{
    EntryTableModel model;
    model.setDocument(largeDocument());
    bool upper = true;
    int changed = 0;
    for (auto _ : state) {
        changed = model.replaceAllTexts("e", upper ? "E" : "e");
        upper = !upper;
    }
    state.counters["rowsChanged"] = changed;
}
BENCHMARK(ReplaceAll_MostRows)->Unit(benchmark::kMicrosecond);

} // namespace
