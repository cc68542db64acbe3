// A translation is read once, from its start: pipes and named pipes serve as files do, and
// input that no translation can be is refused before it fills memory.
#include "interchange/Csv.h"
#include "interchange/FileBytes.h"
#include "interchange/Po.h"
#include "interchange/Translation.h"
#include "interchange/TranslationError.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>

#ifndef _WIN32
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#endif

namespace tavro::interchange {
namespace {

using formats::test::TempDir;

std::string refusalOf(const std::function<void()> &read)
{
    try {
        read();
    } catch (const TranslationError &e) {
        return e.what();
    }
    return "not refused";
}

TEST(TranslationBound, RegularFileIsReadUpToTheLimit)
{
    TempDir dir;
    const auto path = dir.file("de.csv");
    std::ofstream(path, std::ios::binary) << "ID,Target\n1,a\n"; // 14 bytes
    EXPECT_EQ(readFileBytes(path, 14).view(), "ID,Target\n1,a\n");
    EXPECT_EQ(refusalOf([&] { readFileBytes(path, 13); }),
              "the file holds more than 13 bytes, more than a translation of any text database can");
}

// The bound holds what the writers make of the longest texts: per text byte at most
// MaxBytesPerTextByte, per entry at most MaxBytesPerEntry more.
TEST(TranslationBound, HoldsTheWritersWorstCase)
{
    const std::size_t length = 1000;
    for (const char worst : {'\n', '"', '\\', '\r', '\t', '\x80', '\x9F', '\xFF', 'a'}) {
        const std::string text(length, worst);
        const std::vector<Unit> units{{-2147483647 - 1, text, text, 0}};
        const PoHeader header{"textdb_de.def", "de", "2026-12-13 03:00+0000", false};
        const std::size_t po = writePo(units, header).size() - writePo(std::vector<Unit>{}, header).size();
        const std::size_t csv = writeCsv(units).size() - writeCsv(std::vector<Unit>{}).size();
        for (const std::size_t written : {po, csv})
            EXPECT_LE(written, 2 * MaxBytesPerTextByte * length + MaxBytesPerEntry) << int(worst);
    }
    EXPECT_GE(MaxTranslationBytes, 2 * MaxBytesPerTextByte * MaxDatabaseTextBytes);
}

#ifndef _WIN32

// A writer on its own thread, as another program at the pipe's other end would be.
class PipeWriter
{
public:
    // Writes the bytes into the descriptor (opening path first when given) and closes it;
    // endless, it writes them again and again until the reader has gone.
    PipeWriter(int fd, std::filesystem::path path, std::string bytes, bool endless)
        : m_thread([fd, path, bytes = std::move(bytes), endless]() mutable {
              if (!path.empty())
                  fd = ::open(path.c_str(), O_WRONLY);
              if (fd < 0)
                  return;
              do {
                  std::size_t done = 0;
                  while (done < bytes.size()) {
                      const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
                      if (put < 0 && errno == EINTR)
                          continue;
                      if (put <= 0) {
                          ::close(fd);
                          return;
                      }
                      done += static_cast<std::size_t>(put);
                  }
              } while (endless);
              ::close(fd);
          })
    {
    }
    ~PipeWriter() { m_thread.join(); }

private:
    std::thread m_thread;
};

enum class Channel { NamedPipe, Pipe };

// Hands bytes to a reader through a named pipe or an anonymous one (as /dev/fd/N, the way a
// shell's process substitution does).
class ChannelTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { std::signal(SIGPIPE, SIG_IGN); }

    // Starts the writer; returns the path to read.
    std::filesystem::path open(Channel channel, const std::string &bytes, bool endless = false)
    {
        if (channel == Channel::NamedPipe) {
            const auto path = dir.file("fifo");
            EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
            writer.emplace(-1, path, bytes, endless);
            return path;
        }
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        readEnd = fds[0];
        writer.emplace(fds[1], std::filesystem::path(), bytes, endless);
        return "/dev/fd/" + std::to_string(readEnd);
    }

    // Lets an endless writer meet the end of its pipe, then waits for it.
    void close()
    {
        if (readEnd >= 0)
            ::close(readEnd);
        readEnd = -1;
        writer.reset();
    }

    void TearDown() override { close(); }

    TempDir dir;
    int readEnd = -1;
    std::optional<PipeWriter> writer;
};

struct ChannelCase
{
    const char *name;
    Channel channel;
    TranslationFormat format;
    std::string text;
};

class ReadOnceTest : public ChannelTest, public testing::WithParamInterface<ChannelCase>
{
};

const std::string PoText = "\xEF\xBB\xBFmsgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                           "msgctxt \"10\"\nmsgid \"Ten\"\nmsgstr \"Zehn\"\n\n"
                           "msgctxt \"20\"\nmsgid \"Twenty\"\nmsgstr \"Zwanzig\"\n";
const std::string CsvText = "ID,Source,Target\r\n10,Ten,Zehn\r\n20,Twenty,Zwanzig\r\n";

TEST_P(ReadOnceTest, GivesEveryUnit)
{
    const ChannelCase &c = GetParam();
    const std::size_t first = c.format == TranslationFormat::Po ? 4 : 2;
    const std::size_t second = c.format == TranslationFormat::Po ? 8 : 3;
    const auto units = readTranslation(open(c.channel, c.text), c.format, false);
    EXPECT_EQ(units, (std::vector<Unit>{{10, "Ten", "Zehn", first}, {20, "Twenty", "Zwanzig", second}}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadOnceTest,
    testing::Values(ChannelCase{"PoNamedPipe", Channel::NamedPipe, TranslationFormat::Po, PoText},
                    ChannelCase{"PoPipe", Channel::Pipe, TranslationFormat::Po, PoText},
                    ChannelCase{"CsvNamedPipe", Channel::NamedPipe, TranslationFormat::Csv, CsvText},
                    ChannelCase{"CsvPipe", Channel::Pipe, TranslationFormat::Csv, CsvText}),
    [](const auto &info) { return std::string(info.param.name); });

class EndlessInputTest : public ChannelTest, public testing::WithParamInterface<Channel>
{
};

TEST_P(EndlessInputTest, IsRefusedAtTheLimit)
{
    const auto path = open(GetParam(), "1,a\n", true);
    EXPECT_EQ(refusalOf([&] { readFileBytes(path, 1 << 20); }),
              "the file holds more than 1048576 bytes, more than a translation of any text database can");
    close();
}

TEST_P(EndlessInputTest, OfZerosIsRefusedOnItsFirstBytes)
{
    const auto path = open(GetParam(), std::string(4096, '\0'), true);
    EXPECT_EQ(refusalOf([&] { readFileBytes(path); }),
              "the file begins with a zero byte, which no text in UTF-8 does; it is not a text file");
    close();
}

INSTANTIATE_TEST_SUITE_P(Channels, EndlessInputTest, testing::Values(Channel::NamedPipe, Channel::Pipe),
                         [](const auto &info) { return info.param == Channel::Pipe ? "Pipe" : "NamedPipe"; });

TEST(TranslationBound, DevZeroIsRefusedAtOnce)
{
    for (const TranslationFormat format : {TranslationFormat::Csv, TranslationFormat::Po})
        EXPECT_NE(refusalOf([&] { readTranslation("/dev/zero", format); }).find("begins with a zero byte"),
                  std::string::npos);
}

// A file larger than the bound is refused by its size, before a byte is read.
TEST(TranslationBound, LargerFileIsRefusedUnread)
{
    TempDir dir;
    const auto path = dir.file("huge.po");
    std::ofstream(path, std::ios::binary) << "x";
    std::error_code ec;
    std::filesystem::resize_file(path, MaxTranslationBytes + 1, ec);
    if (ec)
        GTEST_SKIP() << "no sparse file of that size here: " << ec.message();
    EXPECT_NE(refusalOf([&] { readTranslation(path, TranslationFormat::Po); })
                  .find("holds more than " + std::to_string(MaxTranslationBytes) + " bytes"),
              std::string::npos);
}

// The private copy that gettext's reader reads is gone after a read, a refused one included;
// where no copy can be made, the refusal says so.
class TemporaryFolderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (const char *old = std::getenv("TMPDIR"))
            m_old = old;
        ::setenv("TMPDIR", m_temporary.path().c_str(), 1);
    }
    void TearDown() override
    {
        if (m_old)
            ::setenv("TMPDIR", m_old->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

    TempDir m_files;
    TempDir m_temporary;
    std::optional<std::string> m_old;
};

TEST_F(TemporaryFolderTest, CopyIsRemovedAfterEveryRead)
{
    const auto good = m_files.file("good.po");
    std::ofstream(good, std::ios::binary) << PoText;
    const auto bad = m_files.file("bad.po");
    std::ofstream(bad, std::ios::binary) << "msgctxt \"1\"\nmsgid \"a\nmsgstr \"b\"\n";
    EXPECT_EQ(readTranslation(good, TranslationFormat::Po).size(), 2u);
    EXPECT_NE(refusalOf([&] { readTranslation(bad, TranslationFormat::Po); }), "not refused");
    EXPECT_TRUE(std::filesystem::is_empty(m_temporary.path()));
}

TEST_F(TemporaryFolderTest, NoFolderIsNamed)
{
    ::setenv("TMPDIR", m_temporary.file("absent").c_str(), 1);
    const auto good = m_files.file("good.po");
    std::ofstream(good, std::ios::binary) << PoText;
    EXPECT_NE(refusalOf([&] { readTranslation(good, TranslationFormat::Po); })
                  .find("cannot be read: no temporary copy for the PO reader could be made"),
              std::string::npos);
}

#endif

} // namespace
} // namespace tavro::interchange
