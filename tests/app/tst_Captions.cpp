/*
 * Shows each of five windows in each of three languages and checks that no visible captioned
 * control is narrower than its caption needs, that no two named sibling controls overlap, and that
 * none sticks out of its parent. init makes a new TForm1 for each row, sharing one
 * ScriptedPrompts. The row sets the language through Form4 and then fetches the form by name with
 * windowNamed. Results are joined into one string, so a failure lists every offender.
 */
#include "ScriptedPrompts.h"
#include "WindowNamed.h"

#include "about/AboutBox.h"
#include "app/MainWindow.h"
#include "editing/AddDialog.h"
#include "editing/FindReplaceDialog.h"
#include "texts/OptionsDialog.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <memory>

using tavro::app::TForm1;
using tavro::texts::Language;

namespace {

/// The width a control's caption needs, as its style measures it; 0 for controls without one.
int neededWidth(const QWidget *widget)
{
    // Labels and buttons are measured by sizeHint, group boxes by minimumSizeHint; an empty
    // caption needs no width.
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text().isEmpty() ? 0 : label->sizeHint().width();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text().isEmpty() ? 0 : button->sizeHint().width();
    if (const auto *box = qobject_cast<const QGroupBox *>(widget))
        return box->title().isEmpty() ? 0 : box->minimumSizeHint().width();
    return 0;
}

/// "name: width < needed" for every captioned control of window narrower than its caption.
QStringList clippedCaptions(QWidget *window)
{
    QStringList clipped;
    const QList<QWidget *> children = window->findChildren<QWidget *>();
    for (const QWidget *child : children) {
        // Controls belonging to other top-level windows, and controls hidden within this one, are
        // skipped.
        if (child->window() != window || !child->isVisibleTo(window))
            continue;
        const int needed = neededWidth(child);
        if (child->width() < needed)
            clipped << QStringLiteral("%1 \"%2\": %3 < %4")
                           .arg(child->objectName(), child->accessibleName())
                           .arg(child->width())
                           .arg(needed);
    }
    return clipped;
}

/// "a / b" for every two sibling controls of window that overlap.
QStringList overlaps(QWidget *window)
{
    QStringList found;
    // The window is added to its own descendants, so its direct children are checked too.
    const QList<QWidget *> parents = window->findChildren<QWidget *>() << window;
    for (const QWidget *parent : parents) {
        if (parent->window() != window)
            continue;
        QList<QWidget *> siblings;
        for (QObject *object : parent->children()) {
            auto *child = qobject_cast<QWidget *>(object);
            // Only named, visible, non-window children count; names starting with "qt_" are
            // skipped.
            if (child && !child->isWindow() && child->isVisibleTo(window)
                && child->objectName().size() > 0 && !child->objectName().startsWith(QLatin1String("qt_")))
                siblings << child;
        }
        for (qsizetype i = 0; i < siblings.size(); ++i) {
            // Every control lies inside its parent.
            if (!parent->rect().contains(siblings[i]->geometry()))
                found << siblings[i]->objectName() + QStringLiteral(" outside ") + parent->objectName();
            // Starting j after i tests each pair once.
            for (qsizetype j = i + 1; j < siblings.size(); ++j) {
                if (siblings[i]->geometry().intersects(siblings[j]->geometry()))
                    found << siblings[i]->objectName() + QStringLiteral(" / ") + siblings[j]->objectName();
            }
        }
    }
    return found;
}

} // namespace

class tst_Captions : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Made anew before each row, so no row's language or open dialogs carry over to the next.
        window = std::make_unique<TForm1>(1033, &prompts);
    }
    void cleanup()
    {
        window.reset();
    }

    void noCaptionIsClipped_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("form");
        const QList<std::pair<const char *, Language>> languages{
            {"German", Language::German}, {"English", Language::English}, {"French", Language::French}};
        for (const auto &[name, language] : languages) {
            for (const char *form : {"TForm1", "TForm2", "TForm3", "TForm4", "TForm5"})
                QTest::addRow("%s %s", name, form) << language << QString::fromLatin1(form);
        }
    }
    void noCaptionIsClipped()
    {
        QFETCH(Language, language);
        QFETCH(QString, form);
        // The language is set through Form4 before any form is fetched or shown.
        window->Form4()->setLanguage(language);
        QWidget *shown = tavro::test::windowNamed(*window, form);
        QVERIFY(shown);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        // Comparing with an empty string makes a failure print the joined list of offenders.
        QCOMPARE(clippedCaptions(shown).join(QStringLiteral("; ")), QString());
        QCOMPARE(overlaps(shown).join(QStringLiteral("; ")), QString());
    }

private:
    // Declared before window, so the window is destroyed before the prompts it points to.
    tavro::test::ScriptedPrompts prompts;
    std::unique_ptr<TForm1> window;
};

QTEST_MAIN(tst_Captions)
#include "tst_Captions.moc"
