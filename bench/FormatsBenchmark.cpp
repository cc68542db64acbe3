// Reading and writing definition files, each beside a floor: the same bytes moved by
// plain file calls, so the ratio to the floor can be read from one run.
#include "formats/CarFile.h"
#include "formats/TextDatabase.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace tavro::formats;

// The car index size, used both to size the generated car file and to check that reading it back
// gives exactly this many records.
constexpr int CarRecords = MaxCarRecords;
// Bytes per record in the generated car file; the write floor seeks this far in before its first
// name field.
constexpr int CarStride = 164;

// A scratch folder holding one text database of 9999 entries (about 1 MiB) and one car
// index of 99 records, made once for the whole run.
class Files
{
public:
    // A function-local static, so the files are made on the first benchmark that calls this and
    // removed when the program exits; if the constructor throws, the next call tries again.
    static Files &get()
    {
        static Files files;
        return files;
    }

    fs::path textPath;
    fs::path carPath;
    fs::path scratchPath;
    fs::path carScratchPath; ///< A copy of the car file for the write floor.
    Document text;
    Document car;
    // The size of textPath on disk, so that the text read, write and floor benchmarks all report
    // rates over the same byte count.
    std::size_t textBytes = 0;

private:
    Files()
    {
        // A random suffix so that concurrent runs are unlikely to share a folder.
        folder = fs::temp_directory_path() / ("tavro-bench-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder);
        textPath = folder / "textdb_en.def";
        carPath = folder / "carindex.def";
        scratchPath = folder / "scratch.def";
        carScratchPath = folder / "carscratch.def";

        // A fixed seed gives the same file contents on every run.
        std::mt19937 random(1);
        for (std::int32_t i = 0; i < MaxTextEntries; ++i) {
            std::string entry(50 + random() % 93, '\0');
            for (char &byte : entry)
                byte = static_cast<char>(0x20 + random() % 0xDF);
            // IDs run from -5000 up in steps of 3 (i = 0 gives -5000, i = 9998 gives 24994), so
            // negative IDs are included; texts are 50 to 142 bytes of 0x20 to 0xFE.
            text.append(i * 3 - 5000, std::move(entry));
        }
        savetext(textPath, text);
        textBytes = static_cast<std::size_t>(fs::file_size(textPath));

        // Two strides more than the record count, filled with random non-zero bytes.
        std::string carBytes(std::size_t(CarRecords + 2) * CarStride, '\0');
        for (char &byte : carBytes)
            byte = static_cast<char>(1 + random() % 255);
        carBytes[0] = 0x2D;
        writeAll(carPath, carBytes, "wb");
        // An identical copy, so the write floor changes a file of the same layout without touching
        // the one that readcarindex reads.
        writeAll(carScratchPath, carBytes, "wb");
        car = readcarindex(carPath);
        if (car.size() != CarRecords)
            throw std::runtime_error("car file set-up failed");
        // Known names give the car write benchmark real texts to store.
        for (std::size_t i = 0; i < car.size(); ++i)
            car.setText(i, "Car number " + std::to_string(i));
    }
    ~Files()
    {
        // The error_code overload keeps the destructor from throwing at program exit.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

public:
    // "wb" truncates the file, while "r+b" keeps its size and overwrites from offset. Throws when
    // the open fails, the write is short or the close fails.
    static void writeAll(const fs::path &path, const std::string &bytes, const char *mode, long offset = 0)
    {
        std::FILE *file = std::fopen(path.string().c_str(), mode);
        if (!file)
            throw std::runtime_error("cannot open " + path.string());
        std::fseek(file, offset, SEEK_SET);
        const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
        if (std::fclose(file) != 0 || written != bytes.size())
            throw std::runtime_error("cannot write " + path.string());
    }

    static std::vector<char> readAll(const fs::path &path)
    {
        std::FILE *file = std::fopen(path.string().c_str(), "rb");
        if (!file)
            throw std::runtime_error("cannot open " + path.string());
        // Sized from the file's size, then shrunk to what fread actually returned.
        std::vector<char> bytes(static_cast<std::size_t>(fs::file_size(path)));
        const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        bytes.resize(read);
        return bytes;
    }

private:
    fs::path folder;
};

void BM_ReadTextDatabase(benchmark::State &state)
{
    Files &files = Files::get();
    for (auto _ : state)
        benchmark::DoNotOptimize(readtext(files.textPath));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(files.textBytes));
}
BENCHMARK(BM_ReadTextDatabase);

void BM_ReadTextDatabaseFloor(benchmark::State &state)
{
    Files &files = Files::get();
    for (auto _ : state)
        benchmark::DoNotOptimize(Files::readAll(files.textPath));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(files.textBytes));
}
BENCHMARK(BM_ReadTextDatabaseFloor);

void BM_WriteTextDatabase(benchmark::State &state)
{
    Files &files = Files::get();
    for (auto _ : state)
        savetext(files.scratchPath, files.text);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(files.textBytes));
}
BENCHMARK(BM_WriteTextDatabase);

void BM_WriteTextDatabaseFloor(benchmark::State &state)
{
    Files &files = Files::get();
    // The same number of bytes as the real file, written whole with no formatting.
    const std::string bytes(files.textBytes, 'x');
    for (auto _ : state)
        Files::writeAll(files.scratchPath, bytes, "wb");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(files.textBytes));
}
BENCHMARK(BM_WriteTextDatabaseFloor);

void BM_ReadCarFile(benchmark::State &state)
{
    Files &files = Files::get();
    for (auto _ : state)
        benchmark::DoNotOptimize(readcarindex(files.carPath));
}
BENCHMARK(BM_ReadCarFile);

void BM_ReadCarFileFloor(benchmark::State &state)
{
    Files &files = Files::get();
    for (auto _ : state)
        benchmark::DoNotOptimize(Files::readAll(files.carPath));
}
BENCHMARK(BM_ReadCarFileFloor);

void BM_WriteCarFile(benchmark::State &state)
{
    Files &files = Files::get();
    // Writes into carPath itself. The car benchmarks set no byte count, so they compare by time
    // only.
    for (auto _ : state)
        savecarindex(files.carPath, files.car);
}
BENCHMARK(BM_WriteCarFile);

// The car writer puts 99 name fields of 32 bytes into the existing file: the same number
// of bytes written at once into that file, not cut.
void BM_WriteCarFileFloor(benchmark::State &state)
{
    Files &files = Files::get();
    const std::string bytes(std::size_t(CarRecords) * CarNameSize, 'x');
    for (auto _ : state)
        Files::writeAll(files.carScratchPath, bytes, "r+b", CarStride + CarNameOffset);
}
BENCHMARK(BM_WriteCarFileFloor);

// The in-memory halves, for locating where the time goes.
void BM_ParseTextDatabase(benchmark::State &state)
{
    Files &files = Files::get();
    const std::vector<char> bytes = Files::readAll(files.textPath);
    // A view over the vector, which outlives the loop, so only parsing is timed and no read
    // happens inside it.
    const std::span<const std::uint8_t> content(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(parseText(content));
}
BENCHMARK(BM_ParseTextDatabase);

void BM_SerializeTextDatabase(benchmark::State &state)
{
    Files &files = Files::get();
    // The same document that BM_WriteTextDatabase saves, minus the file calls.
    for (auto _ : state)
        benchmark::DoNotOptimize(serializeText(files.text));
}
BENCHMARK(BM_SerializeTextDatabase);

} // namespace
