/*
 * Tests HtmlLabel on its own: which tags of its small markup become formatting and which show as
 * written, its accessible name, that it never wraps words, which link targets reach the desktop,
 * how the cursor follows links, and how several markup lines are joined. Most tests give a bare
 * label the about box's label size, 401 by 225, before calling setHtmlText, and the mouse tests
 * show it and wait for exposure first, so the layout and the event positions exist.
 */
#include "about/HtmlLabel.h"

#include "LinkProbe.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextCharFormat>

using tavro::about::HtmlLabel;
using tavro::about::test::pointOfText;
using tavro::about::test::shownText;
using tavro::about::test::UrlCatcher;

namespace {

// Returns the character format at the first match of text; QTextCursor::charFormat reads the
// character before the cursor position, so the position one past the start yields the match's
// first character.
QTextCharFormat formatOf(const HtmlLabel &label, const QString &text)
{
    QTextCursor cursor = label.document()->find(text);
    // The format of the character after the cursor's start.
    cursor.setPosition(cursor.selectionStart() + 1);
    return cursor.charFormat();
}

// Sends a mouse move with no buttons held to the label at a local position, with the matching
// global position.
void moveMouse(HtmlLabel &label, const QPointF &pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, label.mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&label, &move);
}

// Every scheme used by whichLinksOpen_data, including those of rows that must not open, so any URL
// the label passes on is recorded by the catcher and never reaches a real handler.
const QStringList kSchemes{QStringLiteral("https"), QStringLiteral("http"), QStringLiteral("mailto"),
                           QStringLiteral("ftp"), QStringLiteral("file"), QStringLiteral("local"),
                           QStringLiteral("x-mailto")};

} // namespace

class tst_HtmlLabel : public QObject
{
    Q_OBJECT

private slots:
    void shownText_data();
    void shownText();
    void formats();
    void noWordWrap();
    void whichLinksOpen_data();
    void whichLinksOpen();
    void cursorFollowsLinks();
    void linesJoined();
};

void tst_HtmlLabel::shownText_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("expected");

    // Taken together, the rows show that only b, u, br and a are read as tags, in any letter case;
    // other tags, entities and stray markup characters show as written.
    QTest::newRow("plain") << "abc" << "abc";
    QTest::newRow("runs of blanks stay") << "a   b" << "a   b";
    QTest::newRow("leading blanks stay") << "    - x" << "    - x";
    QTest::newRow("line break") << "a<br>b" << "a\nb";
    QTest::newRow("two line breaks leave an empty line") << "a<br><br>b" << "a\n\nb";
    QTest::newRow("bold and underline tags vanish") << "<b><u>T</u></b>   (d)" << "T   (d)";
    QTest::newRow("tags in capitals") << "<B>x</B><BR>y" << "x\ny";
    QTest::newRow("link shows its text") << "see <a href=\"https://e.org/p\">e.org</a>!" << "see e.org!";
    QTest::newRow("unknown tag shows as written") << "<i>x</i>" << "<i>x</i>";
    QTest::newRow("markup characters of plain text") << "a & b < c > d \"q\"" << "a & b < c > d \"q\"";
    QTest::newRow("tag without its end") << "x <b y" << "x <b y";
    QTest::newRow("html entity shows as written") << "&amp;" << "&amp;";
    QTest::newRow("accented text") << QString::fromUtf16(u"À propos – Schließen") << QString::fromUtf16(u"À propos – Schließen");
    QTest::newRow("empty") << "" << "";
}

void tst_HtmlLabel::shownText()
{
    QFETCH(QString, markup);
    QFETCH(QString, expected);

    HtmlLabel label;
    label.resize(401, 225);
    label.setHtmlText({markup});
    QCOMPARE(tavro::about::test::shownText(label), expected);
    // The accessible name equals the shown text, so screen readers get the text without tags.
    QCOMPARE(label.accessibleName(), expected);
}

void tst_HtmlLabel::formats()
{
    HtmlLabel label;
    label.resize(401, 225);
    // The title is followed by plain text on the same line, so the checks below show that the
    // formatting stops at the closing tags.
    label.setHtmlText({QStringLiteral("<b><u>Name 1.1</u></b>   (date)<br>Mail: "
                                      "<a href=\"mailto:me@example.org\">me@example.org</a> end")});

    const QTextCharFormat title = formatOf(label, QStringLiteral("Name 1.1"));
    QCOMPARE(title.fontWeight(), int(QFont::Bold));
    QVERIFY(title.fontUnderline());
    const QTextCharFormat date = formatOf(label, QStringLiteral("(date)"));
    QVERIFY(date.fontWeight() != int(QFont::Bold));
    QVERIFY(!date.fontUnderline());

    const QTextCharFormat link = formatOf(label, QStringLiteral("me@example.org"));
    QVERIFY(link.isAnchor());
    QCOMPARE(link.anchorHref(), QStringLiteral("mailto:me@example.org"));
    QVERIFY(link.fontUnderline());
    // A link is shown blue and underlined, with its href kept as the anchor target.
    QCOMPARE(link.foreground().color(), QColor(Qt::blue));

    // The checked character is the space right after the link text, so the anchor and its
    // underline end exactly where the link text ends.
    const QTextCharFormat after = formatOf(label, QStringLiteral(" end"));
    QVERIFY(!after.isAnchor());
    QVERIFY(!after.fontUnderline());
}

void tst_HtmlLabel::noWordWrap()
{
    HtmlLabel label;
    // Narrower than the first line, which would wrap if word wrap were on.
    label.resize(120, 225);
    label.setHtmlText({QStringLiteral("first line with many words that cannot fit<br>second line")});

    // Counts laid-out lines over all blocks; 2 means that only the br breaks the text.
    int lines = 0;
    for (QTextBlock block = label.document()->begin(); block.isValid(); block = block.next())
        lines += block.layout()->lineCount();
    QCOMPARE(lines, 2);
}

void tst_HtmlLabel::whichLinksOpen_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("opens");

    // A target opens when it contains "://" or "mailto:" anywhere, whatever its scheme, as the
    // x-mailto row shows.
    QTest::newRow("https") << "https://www.example.org/x" << true;
    QTest::newRow("other scheme with ://") << "ftp://files.example.org/" << true;
    QTest::newRow("mailto") << "mailto:me@example.org" << true;
    QTest::newRow("file with ://") << "file:///tmp/x.def" << true;
    QTest::newRow("mailto: inside the target") << "x-mailto:me@example.org" << true;
    // Targets with neither "://" nor "mailto:" are not for the desktop.
    QTest::newRow("scheme without //") << "local:thing" << false;
    QTest::newRow("file without //") << "file:/tmp/x.def" << false;
    QTest::newRow("mailto without colon") << "mailto" << false;
}

void tst_HtmlLabel::whichLinksOpen()
{
    QFETCH(QString, target);
    QFETCH(bool, opens);

    UrlCatcher catcher(kSchemes);
    HtmlLabel label;
    label.resize(401, 225);
    label.setHtmlText({QStringLiteral("go <a href=\"") + target + QStringLiteral("\">there</a>")});
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));

    // A press alone, without a release, must already open the link.
    QTest::mousePress(&label, Qt::LeftButton, {}, pointOfText(label, QStringLiteral("there")).toPoint());

    // Opening passes the target as QUrl(target).
    QCOMPARE(catcher.opened, opens ? QList<QUrl>{QUrl(target)} : QList<QUrl>{});
}

void tst_HtmlLabel::cursorFollowsLinks()
{
    HtmlLabel label;
    label.resize(401, 225);
    label.setHtmlText({QStringLiteral("plain <a href=\"https://e.org\">link</a> plain")});
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));

    const QPointF onLink = pointOfText(label, QStringLiteral("link"));
    const QPointF onText = pointOfText(label, QStringLiteral("plain"));
    // At y 200 in a 225-pixel-high label there is no text under the link's x position.
    const QPointF belowText(onLink.x(), 200);

    moveMouse(label, onLink);
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    moveMouse(label, onText);
    QCOMPARE(label.cursor().shape(), Qt::ArrowCursor);
    moveMouse(label, onLink);
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    moveMouse(label, belowText);
    QCOMPARE(label.cursor().shape(), Qt::ArrowCursor);
    // The cursor is over the link again, so the Leave event, not a move, must restore the arrow.
    moveMouse(label, onLink);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    QCOMPARE(label.cursor().shape(), Qt::ArrowCursor);
}

void tst_HtmlLabel::linesJoined()
{
    HtmlLabel label;
    label.resize(401, 225);
    // Two markup lines are kept apart in htmlText but shown joined by a single space.
    label.setHtmlText({QStringLiteral("one"), QStringLiteral("two")});
    QCOMPARE(label.htmlText(), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    QCOMPARE(tavro::about::test::shownText(label), QStringLiteral("one two"));
}

QTEST_MAIN(tst_HtmlLabel)
#include "tst_HtmlLabel.moc"
