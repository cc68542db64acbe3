#include "editing/LeftOutReport.h"

#include "editing/StorableText.h"

#include <QLabel>
#include <QTimer>

namespace tavro::editing {

LeftOutReport::LeftOutReport(QObject *parent)
    : QObject(parent)
    , m_texts(&texts::uiTexts(texts::Language::English))
    , m_label(new QLabel)
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("LeftOutReport"));
    m_label->setObjectName(QStringLiteral("LeftOutLabel"));
    m_label->setTextFormat(Qt::PlainText);
    m_timer->setSingleShot(true);
    m_timer->setInterval(ShownFor);
    connect(m_timer, &QTimer::timeout, this, &LeftOutReport::clear);
    show();
}

LeftOutReport::~LeftOutReport()
{
    // The status bar owns the label once it is placed there.
    if (m_label && !m_label->parent())
        delete m_label;
}

QString LeftOutReport::text() const
{
    return m_label ? m_label->text() : QString();
}

void LeftOutReport::applyTexts(const texts::UiTexts &texts)
{
    m_texts = &texts;
    show();
}

void LeftOutReport::report(const QString &characters)
{
    // Characters typed one by one add to the report while it is shown.
    if (!m_timer->isActive())
        m_characters.clear();
    m_characters = mergedCharacters(m_characters, characters);
    show();
    m_timer->start();
}

void LeftOutReport::clear()
{
    m_timer->stop();
    m_characters.clear();
    show();
}

void LeftOutReport::show()
{
    if (!m_label)
        return;
    const QString text = m_characters.isEmpty() ? QString() : m_texts->leftOutReport(listedCharacters(m_characters));
    m_label->setText(text);
    m_label->setAccessibleName(text);
    // Hidden while empty; never shown as a window of its own before it has its place.
    if (m_label->parentWidget())
        m_label->setVisible(!text.isEmpty());
}

} // namespace tavro::editing
