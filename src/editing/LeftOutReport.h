#pragma once

#include "texts/UiTexts.h"

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>

class QTimer;

namespace tavro::editing {

/// The status bar's report of characters left out of typed or pasted text because the file
/// cannot store them, in the interface language. A report shown for less than ShownFor takes
/// the characters of the next one too (typing leaves them out one at a time); it goes after
/// ShownFor, and follows a language switch.
class LeftOutReport : public QObject
{
    Q_OBJECT

public:
    static constexpr int ShownFor = 15000; ///< Milliseconds.

    explicit LeftOutReport(QObject *parent = nullptr);
    ~LeftOutReport() override;

    /// The label that shows the report, for the window's status bar (named LeftOutLabel).
    QLabel *label() const { return m_label; }
    /// The report shown now; empty when there is none.
    QString text() const;

    void applyTexts(const texts::UiTexts &texts);

public slots:
    /// Reports the characters left out (each once, as StorableText::leftOut has them).
    void report(const QString &characters);
    /// Takes the report away.
    void clear();

private:
    void show();

    const texts::UiTexts *m_texts;
    QString m_characters;
    /// Owned here until a status bar takes it; it may go before this with its window.
    QPointer<QLabel> m_label;
    QTimer *m_timer;
};

} // namespace tavro::editing
