/*
 * Checks the about box TForm5: its texts in each language, the bold and underlined title line, how
 * its two links react to presses and hovering, that closing it only hides it, and its fixed
 * geometry, font and window flags. Each test builds its own box and gives it a language's texts
 * through applyTexts(uiTexts(...)). The link tests first install a UrlCatcher for https and
 * mailto, so any URL the label hands to QDesktopServices is recorded instead of opened. They then
 * press at the centre of a visible text found by pointOfText. shownText turns no-break spaces and
 * separators into plain spaces and "\n", so the expected strings can be written plainly.
 */
#include "about/AboutBox.h"
#include "about/HtmlLabel.h"

#include "LinkProbe.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using tavro::about::TForm5;
using tavro::about::test::pointOfText;
using tavro::about::test::shownText;
using tavro::about::test::UrlCatcher;
using tavro::texts::Language;
using tavro::texts::uiTexts;

// Registers Language as a metatype so it can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(tavro::texts::Language)

namespace {

// The visible text of the home page link, which is also its target URL.
const QString kWeb = QStringLiteral("https://www.example.org/tavro-text-editor");
// The visible text of the mail link; its target is this address with "mailto:" in front, as
// linkPress_data builds it.
const QString kMail = QStringLiteral("tavro-text-editor@example.org");

} // namespace

class tst_AboutBox : public QObject
{
    Q_OBJECT

private slots:
    void frenchTexts();
    void titleLine_data();
    void titleLine();
    void switchWhileOpen();
    void alwaysOneLine();
    void textFitsLabel_data();
    void textFitsLabel();
    void linkPress_data();
    void linkPress();
    void pressElsewhere_data();
    void pressElsewhere();
    void cursorOverLinks();
    void closeHides();
    void layout();
};

void tst_AboutBox::frenchTexts()
{
    TForm5 box;
    box.applyTexts(uiTexts(Language::French));

    QCOMPARE(box.windowTitle(), QString::fromUtf16(u"À propos"));
    QCOMPARE(box.accessibleName(), QString::fromUtf16(u"À propos"));
    QCOMPARE(box.Button1->text(), QStringLiteral("Fermer"));
    QCOMPARE(box.Button1->accessibleName(), QStringLiteral("Fermer"));
    // The four leading blanks and the surrounding line breaks show that runs of spaces and line
    // breaks in the markup survive into the shown text.
    QVERIFY(shownText(*box.HTMLabel1)
                .contains(QStringLiteral("\n    - textdb_XX.def (tous les textes, dialogues, nom d'armes, ...)\n")));
}

void tst_AboutBox::titleLine_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("firstLines");

    // Each row expects the program name, three blanks, the date in that language's own format, and
    // then an empty line.
    QTest::newRow("de") << Language::German << "Tavro Text Editor 1.1   (05.07.2008)\n\n";
    QTest::newRow("en") << Language::English << "Tavro Text Editor 1.1   (7/5/2008)\n\n";
    QTest::newRow("fr") << Language::French << "Tavro Text Editor 1.1   (05/07/2008)\n\n";
}

void tst_AboutBox::titleLine()
{
    QFETCH(Language, language);
    QFETCH(QString, firstLines);

    TForm5 box;
    box.applyTexts(uiTexts(language));
    QVERIFY(shownText(*box.HTMLabel1).startsWith(firstLines));

    // The whole name and version must carry the title's bold and underline, not only its first
    // characters.
    QTextCursor name = box.HTMLabel1->document()->find(QStringLiteral("Tavro Text Editor 1.1"));
    QVERIFY(!name.isNull());
    QCOMPARE(name.charFormat().fontWeight(), int(QFont::Bold));
    QVERIFY(name.charFormat().fontUnderline());
}

void tst_AboutBox::switchWhileOpen()
{
    TForm5 box;
    box.applyTexts(uiTexts(Language::English));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    // Texts are switched while the box is visible, which must replace every caption and the whole
    // label text.
    box.applyTexts(uiTexts(Language::German));

    QCOMPARE(box.windowTitle(), QStringLiteral("Info"));
    QCOMPARE(box.Button1->text(), QString::fromUtf16(u"Schließen"));
    const QString shown = shownText(*box.HTMLabel1);
    QVERIFY(shown.contains(QString::fromUtf16(u"Unterstützte Dateien:")));
    QVERIFY(!shown.contains(QStringLiteral("Supported files:")));
    // Exactly one markup line must remain, so the new text replaces the old one instead of being
    // appended to it.
    QCOMPARE(box.HTMLabel1->htmlText(), QStringList{uiTexts(Language::German).TextAbout});
}

void tst_AboutBox::alwaysOneLine()
{
    TForm5 box;
    // A new box holds one empty line, not an empty list.
    QCOMPARE(box.HTMLabel1->htmlText(), QStringList{QString()});

    // English comes twice, so applying the same language again must still leave a single line.
    for (const Language language : {Language::German, Language::French, Language::English, Language::English}) {
        box.applyTexts(uiTexts(language));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Button1 only hides the box, so the next round can show the same box again.
        box.Button1->click();
        QCOMPARE(box.HTMLabel1->htmlText(), QStringList{uiTexts(language).TextAbout});
    }
}

void tst_AboutBox::textFitsLabel_data()
{
    QTest::addColumn<Language>("language");
    QTest::newRow("de") << Language::German;
    QTest::newRow("en") << Language::English;
    QTest::newRow("fr") << Language::French;
}

void tst_AboutBox::textFitsLabel()
{
    QFETCH(Language, language);

    TForm5 box;
    // A large font must not cut off the mail link at the bottom or the file list at the right.
    QFont large = box.font();
    large.setPointSizeF(11);
    box.setFont(large);
    box.applyTexts(uiTexts(language));

    // The document's laid-out size is compared with the label's pixel size; a failing check prints
    // the measure that is too large.
    const QSizeF text = box.HTMLabel1->document()->size();
    QVERIFY2(text.width() <= box.HTMLabel1->width(), qPrintable(QString::number(text.width())));
    QVERIFY2(text.height() <= box.HTMLabel1->height(), qPrintable(QString::number(text.height())));
}

void tst_AboutBox::linkPress_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("visible");
    QTest::addColumn<QUrl>("target");
    QTest::addColumn<Qt::MouseButton>("button");

    const QUrl web(kWeb);
    const QUrl mail(QStringLiteral("mailto:") + kMail);
    // Every mouse button must open the link, and the rows mix languages to show that the targets
    // do not depend on the language.
    QTest::newRow("web, left button") << Language::English << kWeb << web << Qt::LeftButton;
    QTest::newRow("web, right button") << Language::English << kWeb << web << Qt::RightButton;
    QTest::newRow("web, middle button") << Language::German << kWeb << web << Qt::MiddleButton;
    QTest::newRow("mail, left button") << Language::English << kMail << mail << Qt::LeftButton;
    QTest::newRow("mail, right button") << Language::French << kMail << mail << Qt::RightButton;
    QTest::newRow("mail, middle button") << Language::French << kMail << mail << Qt::MiddleButton;
}

void tst_AboutBox::linkPress()
{
    QFETCH(Language, language);
    QFETCH(QString, visible);
    QFETCH(QUrl, target);
    QFETCH(Qt::MouseButton, button);

    // The catcher is declared before the box, so its handlers are in place for the press and are
    // removed only after the box is gone.
    UrlCatcher catcher({QStringLiteral("https"), QStringLiteral("mailto")});
    TForm5 box;
    box.applyTexts(uiTexts(language));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    const QPointF at = pointOfText(*box.HTMLabel1, visible);
    // pointOfText returns (-1, -1) when the text is not shown, which would make the press miss.
    QVERIFY(at.x() >= 0);
    QTest::mousePress(box.HTMLabel1, button, {}, at.toPoint());
    QTest::mouseRelease(box.HTMLabel1, button, {}, at.toPoint());

    // Exactly one URL over a full press and release means the link opens once, not once per event.
    QCOMPARE(catcher.opened, QList<QUrl>{target});
    QVERIFY(box.isVisible());
}

void tst_AboutBox::pressElsewhere_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<Qt::MouseButton>("button");

    // The rows cover the bold title, plain text and the labels in front of each link; an empty
    // "where" stands for a point 2 pixels inside the label's bottom-right corner, past all text.
    QTest::newRow("title, left") << "Tavro Text Editor 1.1" << Qt::LeftButton;
    QTest::newRow("file list, right") << "carcyclopedia.def" << Qt::RightButton;
    QTest::newRow("home page label, left") << "Home page:" << Qt::LeftButton;
    QTest::newRow("mail label, right") << "E-mail:" << Qt::RightButton;
    QTest::newRow("empty corner, left") << "" << Qt::LeftButton;
}

void tst_AboutBox::pressElsewhere()
{
    QFETCH(QString, where);
    QFETCH(Qt::MouseButton, button);

    UrlCatcher catcher({QStringLiteral("https"), QStringLiteral("mailto")});
    TForm5 box;
    box.applyTexts(uiTexts(Language::English));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    const QPointF at = where.isEmpty() ? QPointF(box.HTMLabel1->width() - 2, box.HTMLabel1->height() - 2)
                                       : pointOfText(*box.HTMLabel1, where);
    QVERIFY(at.x() >= 0);
    // Only a press is sent, which is when a link would open, as whichLinksOpen in tst_HtmlLabel
    // shows.
    QTest::mousePress(box.HTMLabel1, button, {}, at.toPoint());

    QCOMPARE(catcher.opened, QList<QUrl>{});
    QVERIFY(box.isVisible());
}

void tst_AboutBox::cursorOverLinks()
{
    TForm5 box;
    box.applyTexts(uiTexts(Language::English));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    tavro::about::HtmlLabel &label = *box.HTMLabel1;

    // Sends a mouse move with no buttons held, with both the local position and its global
    // equivalent, and returns the cursor shape the label set in response.
    const auto moveTo = [&label](const QPointF &pos) {
        QMouseEvent move(QEvent::MouseMove, pos, label.mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&label, &move);
        return label.cursor().shape();
    };
    // Alternating between link and plain text checks that the cursor returns to an arrow, not only
    // that it changes once.
    QCOMPARE(moveTo(pointOfText(label, kWeb)), Qt::PointingHandCursor);
    QCOMPARE(moveTo(pointOfText(label, QStringLiteral("Home page:"))), Qt::ArrowCursor);
    QCOMPARE(moveTo(pointOfText(label, kMail)), Qt::PointingHandCursor);
    QCOMPARE(moveTo(pointOfText(label, QStringLiteral("Supported files:"))), Qt::ArrowCursor);
}

void tst_AboutBox::closeHides()
{
    // The QPointer becomes null if the box is deleted, so QVERIFY(box) detects deletion on
    // closing.
    QPointer<TForm5> box = new TForm5;
    box->applyTexts(uiTexts(Language::English));
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.data()));

    QTest::mouseClick(box->Button1, Qt::LeftButton);
    // Flushes pending deleteLater calls, so a deletion triggered by closing would already have
    // happened before the check.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(box);
    QVERIFY(!box->isVisible());

    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.data()));
    // close() returns true when the close is accepted; the second round checks the window's own
    // close path as well as the button.
    QVERIFY(box->close());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(box);
    QVERIFY(!box->isVisible());
    // The box has no parent, so the test deletes it itself.
    delete box.data();
}

void tst_AboutBox::layout()
{
    TForm5 box;
    QCOMPARE(box.objectName(), QStringLiteral("TForm5"));
    // Equal minimum and maximum sizes fix the box at 425 by 295.
    QCOMPARE(box.minimumSize(), QSize(425, 295));
    QCOMPARE(box.maximumSize(), QSize(425, 295));
    QCOMPARE(box.HTMLabel1->objectName(), QStringLiteral("HTMLabel1"));
    QCOMPARE(box.HTMLabel1->geometry(), QRect(16, 16, 401, 225));
    QCOMPARE(box.Button1->objectName(), QStringLiteral("Button1"));
    QCOMPARE(box.Button1->geometry(), QRect(168, 256, 89, 21));
    // The system's UI font at 8 points.
    QCOMPARE(box.font().family(), QApplication::font().family());
    QCOMPARE(box.font().pointSize(), 8);

    // The flags must give a box that stays on top and has a close button only, without minimize or
    // maximize.
    const Qt::WindowFlags flags = box.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    // A fixed dialog frame, not a resizable border.
    QVERIFY(flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Without WA_DeleteOnClose, closing keeps the object alive, which closeHides relies on.
    QVERIFY(!box.testAttribute(Qt::WA_DeleteOnClose));

    // Button1 is the only control that takes the focus.
    for (QWidget *child : box.findChildren<QWidget *>())
        QCOMPARE(child->focusPolicy() == Qt::NoFocus, child != box.Button1);
}

// QTEST_MAIN creates the QApplication that the widgets need and runs every private slot as a test.
QTEST_MAIN(tst_AboutBox)
#include "tst_AboutBox.moc"
