// tavro-def against a second program that changes its target while it works: the test program
// watches the folder and acts at the moment tavro-def opens the file or makes its backup copy.
// The target is large, so that the reading or the copy still runs when the change comes.
#include "DefinitionBytes.h"
#include "ToolProcess.h"

#include <QFile>
#include <QTest>

#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>

#ifdef Q_OS_LINUX
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>
#endif

using tavro::cli::test::carFile;
using tavro::cli::test::readAll;
using tavro::cli::test::Result;
using tavro::cli::test::runTool;
using tavro::cli::test::ScratchFolder;
using tavro::cli::test::textDatabase;

namespace {

#ifdef Q_OS_LINUX
// Runs the action once, on its own thread, when the nth event of the mask happens to the
// name in the folder.
class WhenFileEvent
{
public:
    WhenFileEvent(const QString &folder, const QByteArray &name, std::uint32_t mask, int nth,
                  std::function<void()> action)
    {
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd < 0 || ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), mask) < 0)
            return;
        m_watching = true;
        m_thread = std::thread([this, name, nth, action = std::move(action)] {
            int seen = 0;
            alignas(inotify_event) char buffer[4096];
            while (!m_stop) {
                pollfd ready{m_fd, POLLIN, 0};
                if (::poll(&ready, 1, 20) <= 0)
                    continue;
                const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
                for (ssize_t at = 0; at < got;) {
                    const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                    at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                    if (event->len > 0 && name == event->name && ++seen == nth) {
                        action();
                        m_acted = true;
                        return;
                    }
                }
            }
        });
    }
    ~WhenFileEvent()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }

    bool watching() const { return m_watching; }
    /// Whether the action ran; call after the watched program ended.
    bool acted()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_acted;
    }

private:
    int m_fd = -1;
    bool m_watching = false;
    std::atomic<bool> m_stop = false;
    std::atomic<bool> m_acted = false;
    std::thread m_thread;
};
#endif

// A text database of one large text, so that reading or copying it takes a while.
QByteArray largeDatabase(char fill)
{
    return textDatabase({{1, QByteArray(48 << 20, fill)}, {2, "Ende"}});
}

} // namespace

class RaceToolTest : public QObject
{
    Q_OBJECT

private:
    ScratchFolder m_folder;

private slots:
    void initTestCase() { QVERIFY(m_folder.isValid()); }
    void cleanup() { QVERIFY(m_folder.clear()); }

    // A car file moved into place while import copies the text database to its backup is
    // never overwritten.
    void import_carFileMovedIn()
    {
#ifndef Q_OS_LINUX
        QSKIP("watches the folder with inotify");
#else
        const QString target = m_folder.place("textdb_de.def", largeDatabase('a'));
        const QString json = m_folder.place("new.json", "{\"kind\":\"text\",\"entries\":[\n{\"id\":5,\"text\":\"five\"}\n]}\n");
        const QByteArray car = carFile(164, {"Car"});
        const QString moved = m_folder.place("moved.def", car);
        std::atomic<bool> tooLate = false;
        WhenFileEvent backupMade(m_folder.folder(), "textdb_de.mte", IN_CREATE, 1, [&] {
            // Once the backup copy is gone, tavro-def has finished: a machine too busy for the test.
            tooLate = !QFile::exists(m_folder.path("textdb_de.mte"));
            if (!tooLate)
                std::rename(QFile::encodeName(moved).constData(), QFile::encodeName(target).constData());
        });
        QVERIFY(backupMade.watching());
        const Result r = runTool({"import", json, "--to", target});
        QVERIFY(backupMade.acted());
        if (tooLate)
            QSKIP("the second program came after tavro-def had finished");
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("changed on disk"), r.err.constData());
        QCOMPARE(readAll(target), car);
        QCOMPARE(m_folder.files(), (QStringList{"new.json", "textdb_de.def"}));
#endif
    }

    // A text database rewritten in place while merge reads it is neither taken cut nor saved
    // over: merge fails and the other program's content stays.
    void merge_fileRewrittenWhileRead()
    {
#ifndef Q_OS_LINUX
        QSKIP("watches the folder with inotify");
#else
        const QString target = m_folder.place("textdb_de.def", largeDatabase('a'));
        const QString csv = m_folder.place("de.csv", "ID,Source,Target\n2,,Schluss\n");
        const QByteArray theirs = largeDatabase('b');
        // The second open is the reading itself (the first detects the kind).
        std::atomic<bool> finished = false;
        std::atomic<bool> tooLate = false;
        WhenFileEvent opened(m_folder.folder(), "textdb_de.def", IN_OPEN, 2, [&] {
            tooLate = finished.load();
            QFile file(target);
            if (!tooLate && file.open(QIODevice::ReadWrite))
                file.write(theirs);
        });
        QVERIFY(opened.watching());
        const Result r = runTool({"merge", csv, "--to", target});
        finished = true;
        QVERIFY(opened.acted());
        if (tooLate)
            QSKIP("the second program came after tavro-def had finished");
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("changed"), r.err.constData());
        QVERIFY(readAll(target) == theirs);
        QCOMPARE(m_folder.files(), (QStringList{"de.csv", "textdb_de.def"}));
#endif
    }
};

QTEST_GUILESS_MAIN(RaceToolTest)
#include "RaceToolTest.moc"
