#pragma once

#include <QStringList>
#include <QWidget>

class QTextDocument;

namespace tavro::about {

/// A label that draws a small markup (<b>, <u>, <br>, <a href="...">) with runs of spaces
/// kept, shrinks its font until the text fits, and opens a link's target on any mouse button.
class HtmlLabel : public QWidget
{
    Q_OBJECT

public:
    explicit HtmlLabel(QWidget *parent = nullptr);

    /// The markup, as lines; they are shown one after another, joined by a blank.
    const QStringList &htmlText() const { return m_htmlText; }
    /// Replaces the markup and redraws.
    void setHtmlText(const QStringList &lines);

    /// The markup turned into Qt rich text: spaces kept, links blue and underlined.
    static QString toRichText(const QString &markup);
    /// The link target under a point of the label, or an empty string.
    QString anchorAt(const QPointF &pos) const;
    /// The laid-out text as drawn.
    const QTextDocument *document() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    /// Fits the font when the text, size or font changed since the last fit. Laying out the
    /// text is costly, so it waits until the label is drawn or its layout is asked for.
    void fitFontIfStale() const;
    void fitFont() const;
    void updateCursor(const QPointF &pos);

    QStringList m_htmlText;
    QTextDocument *m_document;
    mutable bool m_fitStale = true;
};

} // namespace tavro::about
