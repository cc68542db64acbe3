// Start-up: the time from QApplication to the first paint of the main window, beside an
// empty QMainWindow measured the same way in the same run, and their ratio. Each is a fresh
// process of this program ("empty" or "editor" as its argument) started nine times; the
// medians are compared.
#include "app/MainWindow.h"
#include "texts/SystemLanguage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMainWindow>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Notes the first paint of the watched window.
class PaintWatch : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer timer;
    timer.start();
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("empty") || mode == QLatin1String("editor")) {
        QApplication application(argc, argv);
        std::unique_ptr<QMainWindow> window;
        if (mode == QLatin1String("empty"))
            window = std::make_unique<QMainWindow>();
        else
            window.reset(new tavro::app::TForm1(tavro::texts::systemDefaultLangId()));
        PaintWatch watch;
        window->installEventFilter(&watch);
        window->show();
        while (!watch.painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::printf("%.3f\n", double(timer.nsecsElapsed()) / 1e6);
        return 0;
    }

    QCoreApplication application(argc, argv);
    // Milliseconds from QApplication to the first paint as the child measured them, and of
    // the whole child process as started here.
    struct Times
    {
        std::vector<double> toPaint;
        std::vector<double> process;
    };
    const auto run = [](const char *which, Times &times) {
        QElapsedTimer whole;
        whole.start();
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(which)});
        child.waitForFinished(60000);
        times.process.push_back(double(whole.nsecsElapsed()) / 1e6);
        times.toPaint.push_back(child.readAllStandardOutput().trimmed().toDouble());
    };
    Times warmUp; // libraries and fonts into the page cache
    run("empty", warmUp);
    run("editor", warmUp);
    Times empty;
    Times editor;
    for (int i = 0; i < 9; ++i) {
        run("empty", empty);
        run("editor", editor);
    }
    const auto report = [](const char *what, const std::vector<double> &a, const std::vector<double> &b) {
        const double e = median(a);
        const double m = median(b);
        std::printf("%-34s empty QMainWindow %8.2f ms, main window %8.2f ms, ratio %.2f\n", what, e, m,
                    e > 0 ? m / e : 0.0);
    };
    report("QApplication to first paint:", empty.toPaint, editor.toPaint);
    report("whole process to first paint:", empty.process, editor.process);
    return 0;
}
