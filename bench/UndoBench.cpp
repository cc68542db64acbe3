// The memory an undo of Replace all holds, over a 9999-entry text database, beside the bytes
// of the texts it changed (the old texts it must give back), and the time of the replace,
// its undo and its redo. The memory is what the heap gives back when the step is dropped.
#include "document/DocumentSession.h"
#include "document/EntryTableModel.h"
#include "formats/TextDatabase.h"

#include <benchmark/benchmark.h>

#include <QUndoStack>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

using tavro::document::DocumentSession;
using namespace tavro::formats;

// Bytes the heap has handed out and not yet taken back, large blocks included.
std::size_t heapInUse()
{
#ifdef __GLIBC__
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#else
    return 0;
#endif
}

// 9999 entries with texts of minLength to maxLength bytes: words of letters, and the word
// "Strecke" in every changedEvery-th text (which Replace all turns into "Kurs").
Document largeDocument(std::size_t minLength, std::size_t maxLength, int changedEvery)
{
    Document document;
    document.kind = FileKind::Text;
    std::mt19937 random(1);
    for (std::int32_t i = 0; i < MaxTextEntries; ++i) {
        const std::size_t length = minLength + random() % (maxLength - minLength + 1);
        std::string text = i % changedEvery == 0 ? "Strecke " : "";
        while (text.size() < length) {
            text += static_cast<char>('a' + random() % 26);
            if (random() % 6 == 0)
                text += ' ';
        }
        text.resize(length);
        document.append((i + 1) * 10, text);
    }
    return document;
}

// Arguments: shortest and longest text, and every how many texts Replace all changes.
void ReplaceAll_UndoMemory(benchmark::State &state)
{
#ifndef __GLIBC__
    state.SkipWithError("the heap's use is measured with glibc's mallinfo2");
    return;
#endif
    const auto minLength = static_cast<std::size_t>(state.range(0));
    const auto maxLength = static_cast<std::size_t>(state.range(1));
    const auto changedEvery = static_cast<int>(state.range(2));

    DocumentSession session;
    session.model()->setDocument(largeDocument(minLength, maxLength, changedEvery));
    const Document before = session.model()->document();

    // One Replace all kept as a step, then dropped: what the heap gets back is the step.
    const int changed = session.replaceAll("Strecke", "Kurs", nullptr);
    std::size_t changedBytes = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before.text(i) != session.model()->document().text(i))
            changedBytes += before.text(i).size();
    }
    const std::size_t withStep = heapInUse();
    session.undoStack()->clear();
    const std::size_t undoBytes = withStep - heapInUse();

    // Timed: Replace all, its undo and its redo, each time from the same document.
    session.model()->setDocument(before);
    for (auto _ : state) {
        benchmark::DoNotOptimize(session.replaceAll("Strecke", "Kurs", nullptr));
        session.undoStack()->undo();
        session.undoStack()->redo();
        state.PauseTiming();
        session.undoStack()->clear();
        session.model()->setDocument(before);
        state.ResumeTiming();
    }

    state.counters["entriesChanged"] = changed;
    state.counters["changedTextBytes"] = static_cast<double>(changedBytes);
    state.counters["undoBytes"] = static_cast<double>(undoBytes);
    state.counters["undoPerChangedByte"] = changedBytes ? static_cast<double>(undoBytes) / changedBytes : 0.0;
}
BENCHMARK(ReplaceAll_UndoMemory)
    ->ArgNames({"minLength", "maxLength", "changedEvery"})
    ->Args({20, 40, 1})
    ->Args({50, 142, 1})
    ->Args({50, 142, 10})
    ->Args({1000, 4000, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
