/*
 * Checks centredOn, which takes the main window's rectangle, the dialog's size and the desktop's
 * rectangle and returns the dialog's top-left corner. The dialog is centred on the window, with
 * halves that truncate, and moved right or down where it would lie left of or above the desktop.
 */
#include "app/DialogPlacement.h"

#include <QTest>

using tavro::app::centredOn;

class DialogPlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void centres_data()
    {
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QSize>("dialog");
        QTest::addColumn<QRect>("desktop");
        QTest::addColumn<QPoint>("expected");
        const QRect desktop(0, 0, 1920, 1080);
        QTest::newRow("even halves") << QRect(100, 50, 525, 395) << QSize(125, 195) << desktop << QPoint(300, 150);
        QTest::newRow("odd halves truncate") << QRect(100, 50, 525, 396) << QSize(130, 195) << desktop
                                             << QPoint(297, 150);
        // A dialog larger than the window: -5 / 2 truncates toward zero to -2.
        QTest::newRow("negative half toward zero") << QRect(100, 100, 100, 100) << QSize(105, 107) << desktop
                                                   << QPoint(98, 97);
        // x is -300 + 114/2 = -243 and y is -200 + 39/2 = -181; both are raised to the desktop's
        // 0.
        QTest::newRow("kept inside the desktop's left and top") << QRect(-300, -200, 400, 300)
                                                                << QSize(286, 261) << desktop << QPoint(0, 0);
        // x is 1900 + 100/2 = 1950, which is already inside; y is 10 - 200/2 = -90, which is
        // raised to the desktop's top of 40.
        QTest::newRow("desktop not at the origin") << QRect(1900, 10, 200, 100) << QSize(100, 300)
                                                   << QRect(1920, 40, 1280, 1024) << QPoint(1950, 40);
    }
    void centres()
    {
        QFETCH(QRect, main);
        QFETCH(QSize, dialog);
        QFETCH(QRect, desktop);
        QTEST(centredOn(main, dialog, desktop), "expected");
    }
};

QTEST_APPLESS_MAIN(DialogPlacementTest)
#include "tst_DialogPlacement.moc"
