/*
 * Turns a small tag set into Qt rich text in a private QTextDocument and draws it unwrapped inside
 * a fixed-size widget. setHtmlText joins the lines, converts them with toRichText and marks the
 * font fit stale. The fit shrinks the font in half-point steps and waits until the label paints or
 * its layout is asked for through anchorAt or document. Mouse moves show a hand cursor over
 * anchors, and a press opens only targets that contain "://" or "mailto:".
 */
#include "about/HtmlLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QCursor>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>
#include <QUrl>

#include <optional>

namespace tavro::about {

namespace {

// Literal text of the markup as rich text: special characters escaped and, for shown text,
// every blank a no-break space so that runs of blanks stay and nothing wraps.
QString escaped(QStringView text, bool keepBlanks)
{
    QString out;
    out.reserve(text.size());
    // The href is escaped with keepBlanks false, so its blanks stay ordinary. In shown text each
    // blank, newline or tab becomes one no-break space, so "a\tb" shows as a, one space, b.
    for (const QChar c : text) {
        if (c == QLatin1Char('&'))
            out += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            out += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            out += QStringLiteral("&gt;");
        else if (c == QLatin1Char('"'))
            out += QStringLiteral("&quot;");
        else if (keepBlanks && (c == QLatin1Char(' ') || c == QLatin1Char('\n') || c == QLatin1Char('\t')))
            out += QStringLiteral("&nbsp;");
        else
            out += c;
    }
    return out;
}

QString escapedText(QStringView text)
{
    return escaped(text, true);
}

// The target of an opening link tag's body ("a href=\"...\""), or nothing when it is not one.
std::optional<QString> linkTarget(const QString &tagBody)
{
    static const QString prefix = QStringLiteral("a href=\"");
    if (!tagBody.startsWith(prefix, Qt::CaseInsensitive))
        return std::nullopt;
    // The target ends at the first quote after the prefix; without one the tag is not a link and
    // shows as written.
    const qsizetype close = tagBody.indexOf(QLatin1Char('"'), prefix.size());
    if (close < 0)
        return std::nullopt;
    return tagBody.mid(prefix.size(), close - prefix.size());
}

bool opensInShell(const QString &target)
{
    // The markers may stand anywhere in the target, and a press on any other target does nothing.
    return target.contains(QStringLiteral("://")) || target.contains(QStringLiteral("mailto:"));
}

} // namespace

HtmlLabel::HtmlLabel(QWidget *parent)
    : QWidget(parent)
    , m_document(new QTextDocument(this))
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // With no margin the document's size is the text's own size, which fitFont compares with the
    // widget's size.
    m_document->setDocumentMargin(0);
    QTextOption option = m_document->defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    m_document->setDefaultTextOption(option);
}

void HtmlLabel::setHtmlText(const QStringList &lines)
{
    m_htmlText = lines;
    rebuild();
}

QString HtmlLabel::toRichText(const QString &markup)
{
    QString out;
    bool inLink = false;
    qsizetype pos = 0;
    while (pos < markup.size()) {
        const qsizetype open = markup.indexOf(QLatin1Char('<'), pos);
        const qsizetype close = open < 0 ? -1 : markup.indexOf(QLatin1Char('>'), open);
        // A '<' with no later '>' ends the markup: the rest, '<' included, is escaped, so "a<b"
        // shows as a<b.
        if (open < 0 || close < 0) {
            out += escapedText(QStringView(markup).mid(pos));
            break;
        }
        out += escapedText(QStringView(markup).mid(pos, open - pos));
        // Tags match after trimming and lowering, so "< B >" gives bold, while the link test uses
        // the untouched body so the target keeps its case.
        const QString body = markup.mid(open + 1, close - open - 1).trimmed();
        const QString tag = body.toLower();
        if (tag == u"b" || tag == u"/b" || tag == u"u" || tag == u"/u") {
            out += QLatin1Char('<') + tag + QLatin1Char('>');
        } else if (tag == u"br" || tag == u"br/" || tag == u"br /") {
            out += QStringLiteral("<br>");
        } else if (const auto target = linkTarget(body); target && !inLink) {
            out += QStringLiteral("<a href=\"") + escaped(*target, false)
                + QStringLiteral("\"><span style=\"color:#0000ff; text-decoration:underline\">");
            inLink = true;
        } else if (tag == u"/a" && inLink) {
            out += QStringLiteral("</span></a>");
            inLink = false;
        } else {
            // Anything else is not markup of this label and shows as written.
            out += escapedText(QStringView(markup).mid(open, close - open + 1));
        }
        pos = close + 1;
    }
    // An unclosed link is closed at the end so the span and the anchor stay balanced.
    if (inLink)
        out += QStringLiteral("</span></a>");
    return out;
}

QString HtmlLabel::anchorAt(const QPointF &pos) const
{
    fitFontIfStale();
    return m_document->documentLayout()->anchorAt(pos);
}

const QTextDocument *HtmlLabel::document() const
{
    fitFontIfStale();
    return m_document;
}

void HtmlLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    fitFontIfStale();
    painter.setClipRect(rect());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    // Plain text takes the foreground role's colour, while links keep their inline blue.
    context.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
    context.clip = QRectF(rect());
    m_document->documentLayout()->draw(&painter, context);
}

void HtmlLabel::mouseMoveEvent(QMouseEvent *event)
{
    updateCursor(event->position());
    QWidget::mouseMoveEvent(event);
}

void HtmlLabel::mousePressEvent(QMouseEvent *event)
{
    // Every mouse button opens a link; the press goes no further either way.
    const QString target = anchorAt(event->position());
    if (!target.isEmpty() && opensInShell(target))
        QDesktopServices::openUrl(QUrl(target));
    event->accept();
}

void HtmlLabel::leaveEvent(QEvent *event)
{
    setCursor(Qt::ArrowCursor);
    QWidget::leaveEvent(event);
}

void HtmlLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        m_fitStale = true;
        update();
    }
    QWidget::changeEvent(event);
}

void HtmlLabel::resizeEvent(QResizeEvent *event)
{
    m_fitStale = true;
    QWidget::resizeEvent(event);
}

void HtmlLabel::fitFontIfStale() const
{
    if (m_fitStale) {
        m_fitStale = false;
        fitFont();
    }
}

void HtmlLabel::fitFont() const
{
    // The label has a fixed size while the system's font may be wider or taller than the
    // one it was laid out for: step the size down until the text fits, but not below 6 points.
    constexpr qreal minimumPointSize = 6.0;
    constexpr qreal step = 0.5;
    QFont fitted = font();
    // The fit starts again from the widget's font each time, so a larger label or font lets the
    // text grow back; from 9 points the steps stop at 6.0 at the lowest.
    m_document->setDefaultFont(fitted);
    while (fitted.pointSizeF() - step >= minimumPointSize
           && (m_document->size().width() > width() || m_document->size().height() > height())) {
        fitted.setPointSizeF(fitted.pointSizeF() - step);
        m_document->setDefaultFont(fitted);
    }
}

void HtmlLabel::rebuild()
{
    const QString markup = m_htmlText.join(QLatin1Char(' '));
    m_document->setHtml(toRichText(markup));
    m_fitStale = true;
    // No-break spaces from escaping become blanks again in the accessible name.
    setAccessibleName(m_document->toPlainText().replace(QChar::Nbsp, QLatin1Char(' ')));
    // The text under a resting pointer may have become a link or stopped being one, so the cursor
    // is set again.
    updateCursor(mapFromGlobal(QCursor::pos()));
    update();
}

void HtmlLabel::updateCursor(const QPointF &pos)
{
    // The bounds test comes first, so a pointer outside the label skips anchorAt, which may lay
    // the text out.
    if (rect().contains(pos.toPoint()) && !anchorAt(pos).isEmpty())
        setCursor(Qt::PointingHandCursor);
    else
        setCursor(Qt::ArrowCursor);
}

} // namespace tavro::about
