// Start-up and peak memory of the main window beside an empty QMainWindow; every figure comes
// from a fresh child process of this program.
//
// Start-up ("startup", or no argument): the time from QApplication to the first paint of the
// main window beside an empty QMainWindow measured the same way in the same run, and their
// ratio (medians of nine runs each), from QApplication and as whole processes. A QMainWindow
// whose menu bar holds one title is measured too: the floor of any window that draws text,
// as the first text loads the system's font configuration.
//
// Memory ("memory", or no argument): the peak resident size of the main window with a
// 9999-entry text database of about 1 MiB opened through its Open command, shown and painted,
// beside an empty QMainWindow shown and painted (medians of three runs); the aim is at most
// the empty window's peak plus four times the file's size. The QMainWindow with a menu title,
// and the main window shown alone and with its Open dialog made but no file open, are measured
// too, so that the shares show, and last the same file opened as the reference file beside it.
//
// Opening at start ("file", or no argument): the time from starting the program with that
// 9999-entry file of about 1 MiB named on its command line (tavro-editor FILE, through the
// program's own start) to the first paint of the table holding its entries, beside the same
// program started without a file to the first paint of its empty table (medians of nine runs
// each, taking turns; the clock is the system's monotonic one, read by the parent before it
// starts the child and by the child at the paint).
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "document/EntryTableModel.h"
#include "formats/Document.h"
#include "formats/TextDatabase.h"
#include "texts/SystemLanguage.h"
#include "widgets/UserPrompts.h"

#include <QAction>
#include <QApplication>
#include <QByteArrayView>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>

#include <QTableView>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#if defined(Q_OS_UNIX)
#include <sys/resource.h>
#endif

namespace {

// Counts the paints of the watched window.
class PaintWatch : public QObject
{
public:
    /// Processes events until the window has painted once more.
    void waitForPaint()
    {
        const int before = m_paints;
        while (m_paints == before)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_paints;
        return false;
    }

private:
    int m_paints = 0;
};

// Answers the file dialogs with one file and notes every message box.
class OpenPrompts : public tavro::widgets::UserPrompts
{
public:
    explicit OpenPrompts(QString file)
        : m_file(std::move(file))
    {
    }
    QStringList messages;

    QMessageBox::StandardButton message(QWidget *, QMessageBox::Icon, const QString &, const QString &text,
                                        QMessageBox::StandardButtons) override
    {
        messages << text;
        return QMessageBox::Ok;
    }
    QString chooseFile(QFileDialog &) override { return m_file; }

private:
    QString m_file;
};

// Waits for the first paint of a widget at which a condition holds.
class PaintWhen : public QObject
{
public:
    explicit PaintWhen(std::function<bool()> condition)
        : m_condition(std::move(condition))
    {
    }
    /// Processes events until that paint, at most timeoutMs; true when it came.
    bool wait(int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (!m_painted && timer.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return m_painted;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_painted && m_condition())
            m_painted = true;
        return false;
    }

private:
    std::function<bool()> m_condition;
    bool m_painted = false;
};

// Nanoseconds of the system's monotonic clock, the same in every process.
std::int64_t monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The peak resident size of this process in KiB; -1 where the system does not tell.
long peakResidentKiB()
{
#if defined(Q_OS_UNIX)
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0)
        return usage.ru_maxrss;
#endif
    return -1;
}

// A text database of 9999 entries, about 1 MiB in all: texts of printable bytes, some above
// 0x7F, with lengths spread around their mean.
void writeDatabase(const QString &path)
{
    constexpr int entries = tavro::formats::MaxTextEntries;
    constexpr std::size_t table = 8 + 8 * std::size_t(entries);
    constexpr std::size_t mean = ((std::size_t(1) << 20) - table) / entries - 1; // less the end byte
    std::mt19937 random(1);
    std::uniform_int_distribution<int> byte(0x20, 0xDF);
    std::uniform_int_distribution<std::size_t> length(mean / 2, mean + mean / 2);
    tavro::formats::Document document(tavro::formats::FileKind::Text, std::vector<tavro::formats::Entry>{});
    std::string text;
    for (int i = 0; i < entries; ++i) {
        text.resize(length(random));
        for (char &c : text) {
            const int b = byte(random);
            c = static_cast<char>(b < 0x7F ? b : b + 0x20); // 0x7F to 0x9E left out
        }
        document.append(i * 10, text);
    }
    tavro::formats::savetext(QFileInfo(path).filesystemAbsoluteFilePath(), document);
}

// A child: shows its window, waits for the first paint and prints its figure: milliseconds
// since QApplication for "empty", "text" and "editor"; the peak resident KiB for the modes
// ending in "-memory", after "editor-dialog-memory" has made the Open dialog and opened the
// file it was given, if any, through the Open command and painted again, and then, given
// "reference" too, opened the same file as the reference file.
int runChild(const QString &mode, const QString &file, bool reference, int argc, char *argv[])
{
    QElapsedTimer timer;
    timer.start();
    QApplication application(argc, argv);
    const bool memory = mode.endsWith(QLatin1String("-memory"));
    OpenPrompts prompts(file);
    std::unique_ptr<QMainWindow> window;
    tavro::app::TForm1 *editor = nullptr;
    if (mode.startsWith(QLatin1String("editor"))) {
        editor = new tavro::app::TForm1(tavro::texts::systemDefaultLangId(), memory ? &prompts : nullptr);
        window.reset(editor);
    } else {
        window = std::make_unique<QMainWindow>();
        if (mode.startsWith(QLatin1String("text")))
            window->menuBar()->addMenu(QStringLiteral("File"));
    }
    PaintWatch watch;
    window->installEventFilter(&watch);
    window->show();
    watch.waitForPaint();
    if (!memory) {
        std::printf("%.3f\n", double(timer.nsecsElapsed()) / 1e6);
        return 0;
    }
    if (editor && mode.contains(QLatin1String("dialog"))) {
        // A user's Open shows the Open dialog first.
        editor->OpenDialog1();
        if (!file.isEmpty()) {
            editor->ToolButton1->trigger();
            if (!prompts.messages.isEmpty() || editor->model()->entryCount() != tavro::formats::MaxTextEntries) {
                std::fprintf(stderr, "the database did not open: %s\n", qPrintable(prompts.messages.join(u' ')));
                return 1;
            }
            editor->update();
            watch.waitForPaint();
        }
        if (reference) {
            editor->MM41->trigger();
            if (!prompts.messages.isEmpty() || !editor->model()->showsReference()) {
                std::fprintf(stderr, "the reference did not open: %s\n", qPrintable(prompts.messages.join(u' ')));
                return 1;
            }
            editor->update();
            watch.waitForPaint();
        }
    }
    std::printf("%ld\n", peakResidentKiB());
    return 0;
}

// A child started as the program: "start" with the parent's clock reading at its start, and
// the file to name on the command line or nothing. Prints the milliseconds from that reading to
// the first paint of the table, holding the file's entries when one was named.
int runStartChild(std::int64_t startedNs, const QString &file, int argc, char *argv[])
{
    QApplication application(argc, argv);
    OpenPrompts prompts({});
    const QStringList arguments = file.isEmpty() ? QStringList() : QStringList{file};
    std::unique_ptr<tavro::app::TForm1> editor;
    PaintWhen painted([&editor, &file] {
        return file.isEmpty() || (editor && editor->model()->entryCount() == tavro::formats::MaxTextEntries);
    });
    // Shown, not yet painted: the paints come from the event loop.
    editor = tavro::app::startEditor(arguments, &prompts);
    editor->StringGrid1->viewport()->installEventFilter(&painted);
    if (!painted.wait(30000) || !prompts.messages.isEmpty()) {
        std::fprintf(stderr, "the table was not painted: %s\n", qPrintable(prompts.messages.join(u' ')));
        return 1;
    }
    std::printf("%.3f\n", double(monotonicNs() - startedNs) / 1e6);
    return 0;
}

// The figure a child printed, or nothing when it failed.
std::optional<double> childFigure(const char *mode, const QString &file = {}, bool reference = false)
{
    QProcess child;
    // Qt's warnings of the offscreen platform would only clutter the report.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.warning=false"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{QString::fromLatin1(mode)};
    if (!file.isEmpty())
        arguments << file;
    if (reference)
        arguments << QStringLiteral("reference");
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return std::nullopt;
    bool ok = false;
    const double figure = child.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok && figure >= 0 ? std::optional<double>(figure) : std::nullopt;
}

bool measureStartup()
{
    // Milliseconds from QApplication to the first paint as the child measured them, and of
    // the whole child process as started here.
    struct Times
    {
        std::vector<double> toPaint;
        std::vector<double> process;
    };
    bool ok = true;
    const auto run = [&ok](const char *which, Times &times) {
        QElapsedTimer whole;
        whole.start();
        const std::optional<double> toPaint = childFigure(which);
        times.process.push_back(double(whole.nsecsElapsed()) / 1e6);
        times.toPaint.push_back(toPaint.value_or(0));
        ok = ok && toPaint;
    };
    Times warmUp; // libraries and fonts into the page cache
    run("empty", warmUp);
    run("text", warmUp);
    run("editor", warmUp);
    Times empty;
    Times text;
    Times editor;
    for (int i = 0; i < 9; ++i) {
        run("empty", empty);
        run("text", text);
        run("editor", editor);
    }
    const auto report = [](const char *what, const std::vector<double> &a, const std::vector<double> &t,
                           const std::vector<double> &b) {
        const double e = median(a);
        const double x = median(t);
        const double m = median(b);
        std::printf("%-30s empty QMainWindow %7.2f ms, main window %7.2f ms, ratio %.2f (aim 1.30); "
                    "QMainWindow with a menu title %7.2f ms, ratio to it %.2f\n",
                    what, e, m, e > 0 ? m / e : 0.0, x, x > 0 ? m / x : 0.0);
    };
    report("QApplication to first paint:", empty.toPaint, text.toPaint, editor.toPaint);
    report("whole process to first paint:", empty.process, text.process, editor.process);
    if (!ok)
        std::printf("start-up: a child failed\n");
    return ok;
}

bool measureOpeningAtStart()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("textdb_bench.def"));
    writeDatabase(file);
    const auto run = [&file](bool withFile) -> std::optional<double> {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.warning=false"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments{QStringLiteral("start"), QString::number(monotonicNs())};
        if (withFile)
            arguments << file;
        child.start(QCoreApplication::applicationFilePath(), arguments);
        if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            return std::nullopt;
        bool ok = false;
        const double figure = child.readAllStandardOutput().trimmed().toDouble(&ok);
        return ok ? std::optional<double>(figure) : std::nullopt;
    };
    // Libraries, fonts and the file into the page cache.
    run(false);
    run(true);
    std::vector<double> without;
    std::vector<double> with;
    for (int i = 0; i < 9; ++i) {
        const std::optional<double> a = run(false);
        const std::optional<double> b = run(true);
        if (!a || !b) {
            std::printf("opening at start: a child failed\n");
            return false;
        }
        without.push_back(*a);
        with.push_back(*b);
    }
    const double w = median(without);
    const double f = median(with);
    std::printf("start to first painted table: tavro-editor FILE (%d entries, %.2f MiB) %7.2f ms, "
                "tavro-editor without a file %7.2f ms, the file's share %.2f ms\n",
                tavro::formats::MaxTextEntries, double(QFileInfo(file).size()) / (1 << 20), f, w, f - w);
    return true;
}

bool measureMemory()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("textdb_bench.def"));
    writeDatabase(file);
    const double fileKiB = double(QFileInfo(file).size()) / 1024;
    std::vector<double> empty;
    std::vector<double> text;
    std::vector<double> shown;
    std::vector<double> dialog;
    std::vector<double> opened;
    std::vector<double> withReference;
    for (int i = 0; i < 3; ++i) {
        const std::optional<double> e = childFigure("empty-memory");
        const std::optional<double> t = childFigure("text-memory");
        const std::optional<double> w = childFigure("editor-memory");
        const std::optional<double> d = childFigure("editor-dialog-memory");
        const std::optional<double> o = childFigure("editor-dialog-memory", file);
        const std::optional<double> r = childFigure("editor-dialog-memory", file, true);
        if (!e || !t || !w || !d || !o || !r) {
            std::printf("peak memory: not measured (a child failed, or the system does not tell peak sizes)\n");
            return false;
        }
        empty.push_back(*e);
        text.push_back(*t);
        shown.push_back(*w);
        dialog.push_back(*d);
        opened.push_back(*o);
        withReference.push_back(*r);
    }
    const double e = median(empty);
    const double t = median(text);
    const double w = median(shown);
    const double s = median(dialog);
    const double o = median(opened);
    const double r = median(withReference);
    const double limit = e + 4 * fileKiB;
    const auto mib = [](double kib) { return kib / 1024; };
    std::printf("peak memory: empty QMainWindow %.1f MiB (with a menu title %.1f MiB); main window shown %.1f MiB, "
                "with its Open dialog made %.1f MiB, and with a %d-entry file of %.2f MiB open %.1f MiB\n",
                mib(e), mib(t), mib(w), mib(s), tavro::formats::MaxTextEntries, mib(fileKiB), mib(o));
    std::printf("aim, at most the empty window + 4 x the file = %.1f MiB: %s (%.1f x the file over the empty "
                "window); the open file's own share %.1f MiB = %.2f x the file\n",
                mib(limit), o <= limit ? "holds" : "missed", (o - e) / fileKiB, mib(o - s), (o - s) / fileKiB);
    std::printf("with the same file open as the reference file too %.1f MiB: the reference's share %.1f MiB = "
                "%.2f x the file\n",
                mib(r), mib(r - o), (r - o) / fileKiB);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // The files the children open stay off the user's list of recent files.
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    if (mode == QLatin1String("start") && argc > 2)
        return runStartChild(std::stoll(argv[2]), argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString(), argc, argv);
    if (mode.startsWith(QLatin1String("empty")) || mode.startsWith(QLatin1String("text"))
        || mode.startsWith(QLatin1String("editor")))
        return runChild(mode, argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString(),
                        argc > 3 && QByteArrayView(argv[3]) == "reference", argc, argv);

    QCoreApplication application(argc, argv);
    bool ok = true;
    if (mode.isEmpty() || mode == QLatin1String("startup"))
        ok = measureStartup() && ok;
    if (mode.isEmpty() || mode == QLatin1String("file"))
        ok = measureOpeningAtStart() && ok;
    if (mode.isEmpty() || mode == QLatin1String("memory"))
        ok = measureMemory() && ok;
    return ok ? 0 : 1;
}
