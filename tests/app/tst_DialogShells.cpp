/*
 * Checks the find-and-replace dialog TForm2 and the add dialog TForm3 as widgets: where each named
 * control sits and under which parent, that both have a fixed size, stay on top, are not modal and
 * only hide on close, that the ID field shows eight digits at several fonts, and that applyTexts
 * sets captions and accessible names per language. Each test function gets a new pair of dialogs
 * from init and loses them in cleanup, so a font or language set by one test does not carry into
 * the next. Rows name their dialog by its object name, which dialog() turns into the instance.
 */
#include "editing/AddDialog.h"
#include "editing/FindReplaceDialog.h"
#include "texts/UiTexts.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include <memory>

using tavro::editing::TForm2;
using tavro::editing::TForm3;
using tavro::texts::Language;

class DialogShellsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<TForm3> form3;

    // Any name other than "TForm2" yields form3; the cast gives both branches of the conditional
    // the common type QDialog *.
    QDialog *dialog(const QString &name) const
    {
        return name == QLatin1String("TForm2") ? static_cast<QDialog *>(form2.get()) : form3.get();
    }

private slots:
    void init()
    {
        form2 = std::make_unique<TForm2>();
        form3 = std::make_unique<TForm3>();
    }
    void cleanup()
    {
        form2.reset();
        form3.reset();
    }

    // Each position is relative to the parent widget named in the same row.
    void controlsSitWhereTheLayoutPutsThem_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry"); // width and height 0: sized by the caption
        QTest::newRow("find group") << "TForm2" << "GroupBox2" << "TForm2" << QRect(16, 16, 253, 93);
        QTest::newRow("search text") << "TForm2" << "Edit2" << "GroupBox2" << QRect(8, 16, 97, 21);
        QTest::newRow("find") << "TForm2" << "Button3" << "GroupBox2" << QRect(8, 64, 97, 21);
        QTest::newRow("field panel") << "TForm2" << "Panel1" << "GroupBox2" << QRect(126, 12, 51, 73);
        QTest::newRow("number search") << "TForm2" << "RadioButton3" << "Panel1" << QRect(4, 4, 37, 17);
        QTest::newRow("ID search") << "TForm2" << "RadioButton4" << "Panel1" << QRect(4, 28, 33, 17);
        QTest::newRow("text search") << "TForm2" << "RadioButton5" << "Panel1" << QRect(4, 52, 45, 17);
        QTest::newRow("up") << "TForm2" << "RadioButton2" << "GroupBox2" << QRect(190, 24, 45, 17);
        QTest::newRow("down") << "TForm2" << "RadioButton1" << "GroupBox2" << QRect(190, 60, 54, 17);
        QTest::newRow("replace group") << "TForm2" << "GroupBox1" << "TForm2" << QRect(16, 116, 253, 93);
        QTest::newRow("find label") << "TForm2" << "Label1" << "GroupBox1" << QRect(8, 20, 0, 0);
        QTest::newRow("replacement label") << "TForm2" << "Label2" << "GroupBox1" << QRect(8, 44, 0, 0);
        QTest::newRow("find text") << "TForm2" << "Edit1" << "GroupBox1" << QRect(88, 16, 156, 21);
        QTest::newRow("replacement") << "TForm2" << "Edit3" << "GroupBox1" << QRect(88, 40, 156, 21);
        QTest::newRow("replace all") << "TForm2" << "Button2" << "GroupBox1" << QRect(88, 64, 156, 21);
        QTest::newRow("close find") << "TForm2" << "Button1" << "TForm2" << QRect(98, 223, 89, 21);
        QTest::newRow("add group") << "TForm3" << "GroupBox1" << "TForm3" << QRect(16, 22, 212, 87);
        QTest::newRow("ID label") << "TForm3" << "Label1" << "GroupBox1" << QRect(8, 14, 0, 0);
        QTest::newRow("text label") << "TForm3" << "Label2" << "GroupBox1" << QRect(8, 38, 0, 0);
        QTest::newRow("ID field") << "TForm3" << "Edit1" << "GroupBox1" << QRect(48, 10, 57, 21);
        QTest::newRow("text field") << "TForm3" << "Edit2" << "GroupBox1" << QRect(48, 34, 156, 21);
        QTest::newRow("add") << "TForm3" << "Button2" << "GroupBox1" << QRect(48, 58, 156, 21);
        QTest::newRow("close add") << "TForm3" << "Button1" << "TForm3" << QRect(78, 124, 89, 21);
    }
    void controlsSitWhereTheLayoutPutsThem()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, control);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        // Captions in every language that fit (at a small font) keep the layout as it is.
        for (const Language language : {Language::German, Language::English, Language::French}) {
            // Font and texts go to both dialogs in every pass, whichever one the row checks, so
            // the sizes compared after the loop have been through all three languages.
            QFont small = form2->font();
            small.setPixelSize(5);
            form2->setFont(small);
            form3->setFont(small);
            form2->applyTexts(tavro::texts::uiTexts(language));
            form3->applyTexts(tavro::texts::uiTexts(language));
            // findChild searches all descendants by object name, so controls nested in group boxes
            // and panels are found; their nesting is checked separately through the parent's name.
            QWidget *widget = this->dialog(dialog)->findChild<QWidget *>(control);
            QVERIFY(widget);
            QCOMPARE(widget->parentWidget()->objectName(), parent);
            QCOMPARE(widget->pos(), geometry.topLeft());
            if (!geometry.size().isEmpty())
                QCOMPARE(widget->size(), geometry.size());
        }
        // These are the same client sizes that dialogsAreFixedSizeWithACloseBoxOnTop expects.
        QCOMPARE(form2->size(), QSize(286, 261));
        QCOMPARE(form3->size(), QSize(244, 164));
    }

    void dialogsAreFixedSizeWithACloseBoxOnTop_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QSize>("client");
        QTest::newRow("find and replace") << "TForm2" << QSize(286, 261);
        QTest::newRow("add") << "TForm3" << QSize(244, 164);
    }
    void dialogsAreFixedSizeWithACloseBoxOnTop()
    {
        QFETCH(QString, dialog);
        QFETCH(QSize, client);
        QDialog *shown = this->dialog(dialog);
        QCOMPARE(shown->objectName(), dialog);
        // Equal minimum and maximum sizes leave the user no way to resize the dialog.
        QCOMPARE(shown->minimumSize(), client);
        QCOMPARE(shown->maximumSize(), client);
        QVERIFY(!shown->isModal());
        const Qt::WindowFlags flags = shown->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowStaysOnTopHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

        // Its close button hides the dialog; it lives on.
        QPointer<QDialog> alive(shown);
        // Showing creates the native window whose flags are read below; before that,
        // windowHandle() would be null.
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        // The title bar the platform draws has the close box only.
        const Qt::WindowFlags platform = shown->windowHandle()->flags();
        // WindowType_Mask keeps only the window-type bits, so the hint flags do not take part in
        // this comparison.
        QCOMPARE(platform & Qt::WindowType_Mask, Qt::Dialog);
        // CustomizeWindowHint turns off the default title-bar hints, so the hints checked next
        // decide which buttons appear.
        QVERIFY(platform.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(platform.testFlag(Qt::WindowTitleHint));
        QVERIFY(platform.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!(platform & (Qt::WindowMinMaxButtonsHint | Qt::WindowFullscreenButtonHint
                              | Qt::WindowContextHelpButtonHint)));
        // Button1 is the close button in both dialogs, as the layout rows show; the QPointer turns
        // null if the click deletes the dialog, so alive tells hiding apart from deleting.
        shown->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        QVERIFY(alive);
        QVERIFY(!shown->isVisible());
    }

    // Nine rows: each of the three languages at 8, 10 and 12 points.
    void idFieldShowsEightDigits_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<int>("points");
        for (const int points : {8, 10, 12}) {
            QTest::addRow("German, %d points", points) << Language::German << points;
            QTest::addRow("English, %d points", points) << Language::English << points;
            QTest::addRow("French, %d points", points) << Language::French << points;
        }
    }
    void idFieldShowsEightDigits()
    {
        QFETCH(Language, language);
        QFETCH(int, points);
        QFont font = form3->font();
        font.setPointSize(points);
        form3->setFont(font);
        // The font is set before the texts, and the window is shown before measuring, so the
        // layout measured is the one this font and language produce.
        form3->applyTexts(tavro::texts::uiTexts(language));
        form3->show();
        QVERIFY(QTest::qWaitForWindowExposed(form3.get()));
        QLineEdit *id = form3->Edit1;
        const QString digits = QStringLiteral("99999998");
        id->setText(digits);
        // The cursor after the last digit stands the digits' width right of the cursor before
        // the first: the field did not scroll any digit out of view.
        // The line edit scrolls its text as it paints.
        id->home(false);
        id->repaint();
        // ImCursorRectangle gives the text cursor's rectangle in the field's coordinates; its
        // centre x at home and at end spans the text as shown.
        const int first = id->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        id->end(false);
        id->repaint();
        const int last = id->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        // One pixel of slack allows for rounding between the cursor positions and the font's
        // advance; on failure the message gives both x positions and the field's width.
        QVERIFY2(last - first >= id->fontMetrics().horizontalAdvance(digits) - 1,
                 qPrintable(QStringLiteral("%1 to %2 in %3").arg(first).arg(last).arg(id->width())));
        // Edit1 is a child of GroupBox1, so its geometry and the group box's rect() share
        // coordinates; the field must stay inside the box and must not reach past Edit2's right
        // edge, where < right() + 1 means <= right().
        QVERIFY(form3->GroupBox1->rect().contains(id->geometry()));
        QVERIFY(id->geometry().right() < form3->Edit2->geometry().right() + 1);
    }

    // Each row gives the captions one language should produce; upButton also serves as
    // RadioButton2's expected accessible name, and idLabel as Edit1's.
    void captionsFollowTheLanguage_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("findCaption");
        QTest::addColumn<QString>("upButton");
        QTest::addColumn<QString>("idButton");
        QTest::addColumn<QString>("addCaption");
        QTest::addColumn<QString>("idLabel");
        QTest::addColumn<QString>("textLabel");
        QTest::newRow("German") << Language::German << "Suchen und ersetzen" << "Hoch" << "ID"
                                << QStringLiteral("String hinzufügen") << "ID:" << "Text:";
        QTest::newRow("English") << Language::English << "Find and replace" << "Up" << "ID" << "Add string"
                                 << "ID:" << "Text:";
        QTest::newRow("French") << Language::French << "Rechercher et remplacer" << "Haut" << "Id."
                                << "Ajouter une ligne" << "Id. :" << "Texte :";
    }
    void captionsFollowTheLanguage()
    {
        QFETCH(Language, language);
        // Both dialogs take the same text table, so one row checks both.
        const tavro::texts::UiTexts &texts = tavro::texts::uiTexts(language);
        form2->applyTexts(texts);
        form3->applyTexts(texts);
        QTEST(form2->windowTitle(), "findCaption");
        QTEST(form2->RadioButton2->text(), "upButton");
        QTEST(form2->RadioButton2->accessibleName(), "upButton");
        QTEST(form2->RadioButton4->text(), "idButton");
        QTEST(form3->windowTitle(), "addCaption");
        QTEST(form3->Label1->text(), "idLabel");
        QTEST(form3->Label2->text(), "textLabel");
        QTEST(form3->Edit1->accessibleName(), "idLabel");
        // A label's caption is never cut: it is as wide as its text.
        QVERIFY(form3->Label2->width() >= form3->Label2->sizeHint().width());
    }
};

// QTEST_MAIN creates the QApplication that the widgets and shown windows need.
QTEST_MAIN(DialogShellsTest)
#include "tst_DialogShells.moc"
