#include "ScriptedWindow.h"

#include "app/MainWindow.h"
#include "document/EntryTableModel.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <memory>

using tavro::app::TForm1;
using tavro::test::ScriptedPrompts;

// The menu bar from the keyboard: Alt alone or F10 selects it, the arrows move, Enter chooses,
// Escape leaves; the specified commands carry no shortcut keys.
class MenuKeysTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<TForm1> window;

    // A shown, active main window holding a new document, the table with the focus.
    void start()
    {
        prompts = std::make_unique<ScriptedPrompts>();
        window = std::make_unique<TForm1>(1033, prompts.get());
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        window->ToolButton6->trigger();
        QTRY_COMPARE(QApplication::focusWidget(), window->StringGrid1);
    }
    QMenuBar &bar() const { return *window->MainMenu1; }
    // Selects the menu bar as the row says: Alt pressed and released alone, or F10.
    void select(const QString &how)
    {
        QWidget *target = QApplication::focusWidget();
        if (how == QLatin1String("Alt"))
            QTest::keyClick(target, Qt::Key_Alt);
        else
            QTest::keyClick(target, Qt::Key_F10);
    }
    // The share of the menu's title drawn in the highlight colour.
    double highlighted(QMenu *menu) const
    {
        const QRect title = bar().actionGeometry(menu->menuAction());
        const QImage image = bar().grab(title).toImage();
        const QRgb highlight = bar().palette().color(QPalette::Highlight).rgb();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == highlight;
        }
        return double(count) / (image.width() * image.height());
    }
    void expectSelected(QMenu *menu) const
    {
        QCOMPARE(QApplication::focusWidget(), &bar());
        QCOMPARE(bar().activeAction(), menu->menuAction());
        // Highlighted to be seen, not opened; the other titles are not.
        QVERIFY(!QApplication::activePopupWidget());
        for (QMenu *other : {window->MM1, window->MM2, window->MM4, window->MM3}) {
            if (other == menu)
                QVERIFY2(highlighted(other) > 0.5, qPrintable(other->objectName()));
            else
                QCOMPARE(highlighted(other), 0.0);
        }
    }
    void expectLeft() const
    {
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(!bar().activeAction());
        QCOMPARE(QApplication::focusWidget(), window->StringGrid1);
        QCOMPARE(highlighted(window->MM1), 0.0);
    }
    static void ways()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Alt") << QStringLiteral("Alt");
        QTest::newRow("F10") << QStringLiteral("F10");
    }

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void cleanup()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        QCOMPARE(tavro::test::closeWindow(window, prompts), 0);
    }

    void selectsTheFirstMenu_data() { ways(); }
    void selectsTheFirstMenu()
    {
        QFETCH(QString, how);
        start();
        select(how);
        expectSelected(window->MM1);
    }

    void arrowsMoveAndEscapeLeaves_data() { ways(); }
    void arrowsMoveAndEscapeLeaves()
    {
        QFETCH(QString, how);
        start();
        select(how);
        // File, Edit, Translation, Help; Left from the first goes round to the last.
        QTest::keyClick(&bar(), Qt::Key_Right);
        expectSelected(window->MM2);
        QTest::keyClick(&bar(), Qt::Key_Right);
        expectSelected(window->MM4);
        QTest::keyClick(&bar(), Qt::Key_Left);
        QTest::keyClick(&bar(), Qt::Key_Left);
        QTest::keyClick(&bar(), Qt::Key_Left);
        expectSelected(window->MM3);
        QTest::keyClick(&bar(), Qt::Key_Escape);
        expectLeft();
    }

    void theSameKeyAgainLeaves_data() { ways(); }
    void theSameKeyAgainLeaves()
    {
        QFETCH(QString, how);
        start();
        select(how);
        expectSelected(window->MM1);
        select(how);
        expectLeft();
    }

    // Down opens the highlighted menu at its first item, the arrows walk it, Enter chooses.
    void enterChoosesAnItem()
    {
        start();
        QTest::keyClick(window->StringGrid1, Qt::Key_F10);
        QTest::keyClick(&bar(), Qt::Key_Right);
        QTest::keyClick(&bar(), Qt::Key_Down);
        QTRY_COMPARE(QApplication::activePopupWidget(), window->MM2);
        QCOMPARE(window->MM2->activeAction(), window->ToolButton5); // Find and replace
        QSignalSpy addTriggered(window->ToolButton7, &QAction::triggered);
        QTest::keyClick(window->MM2, Qt::Key_Down);
        QCOMPARE(window->MM2->activeAction(), window->ToolButton7); // Add string
        QTest::keyClick(window->MM2, Qt::Key_Return);
        QCOMPARE(addTriggered.count(), 1);
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    // Alt held with another key is a shortcut, not a selection of the menu bar; a press or
    // click in between cancels a lone Alt.
    void altWithAnotherKeySelectsNothing()
    {
        start();
        QTest::keyClick(window->StringGrid1, Qt::Key_X, Qt::AltModifier);
        QVERIFY(!bar().activeAction());
        QCOMPARE(QApplication::focusWidget(), window->StringGrid1);
        QTest::keyPress(window->StringGrid1, Qt::Key_Alt);
        QTest::mouseClick(window->StringGrid1->viewport(), Qt::LeftButton);
        QTest::keyRelease(window->StringGrid1, Qt::Key_Alt, Qt::AltModifier);
        QVERIFY(!bar().activeAction());
        QCOMPARE(QApplication::focusWidget(), window->StringGrid1);
    }

    // F10 with a modifier is not the menu key.
    void shiftF10SelectsNothing()
    {
        start();
        QTest::keyClick(window->StringGrid1, Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(!bar().activeAction());
        QCOMPARE(QApplication::focusWidget(), window->StringGrid1);
    }
};

QTEST_MAIN(MenuKeysTest)
#include "tst_MenuKeys.moc"
