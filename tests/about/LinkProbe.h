#pragma once

#include "about/HtmlLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>

namespace tavro::about::test {

/// Takes the URLs the label hands to the desktop, for the schemes given, while it lives.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    explicit UrlCatcher(const QStringList &schemes)
        : m_schemes(schemes)
    {
        for (const QString &scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~UrlCatcher() override
    {
        for (const QString &scheme : m_schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }

private:
    QStringList m_schemes;
};

/// The centre of the first occurrence of a shown text, from the label's text layout.
inline QPointF pointOfText(const HtmlLabel &label, const QString &text)
{
    const QTextDocument *document = label.document();
    const QTextCursor found = document->find(text);
    if (found.isNull())
        return {-1, -1};
    const QTextBlock block = found.block();
    const QTextLayout *layout = block.layout();
    const int start = found.selectionStart() - block.position();
    const int end = found.selectionEnd() - block.position();
    const QTextLine line = layout->lineForTextPosition(start);
    const qreal x = (line.cursorToX(start) + line.cursorToX(end)) / 2;
    const qreal y = line.y() + line.height() / 2;
    return layout->position() + QPointF(x, y);
}

/// The label's shown text with no-break spaces and line breaks as plain characters.
inline QString shownText(const HtmlLabel &label)
{
    QString text = label.document()->toPlainText();
    text.replace(QChar::Nbsp, QLatin1Char(' '));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

} // namespace tavro::about::test
