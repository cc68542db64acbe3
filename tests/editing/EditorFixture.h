#pragma once

#include "ScriptedPrompts.h"

#include "app/MainWindow.h"
#include "formats/Document.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;

namespace tavro::editing {
class EditingController;
}

namespace tavro::editing::test {

/// Counts the refusal beeps while it lives.
class BeepCounter
{
public:
    BeepCounter();
    ~BeepCounter();
    BeepCounter(const BeepCounter &) = delete;
    BeepCounter &operator=(const BeepCounter &) = delete;

    int count = 0;

private:
    std::function<void()> m_previous;
};

/// The real main window, shown offscreen in English, with files opened through the prompts.
class EditorFixture
{
public:
    EditorFixture();
    ~EditorFixture();

    app::TForm1 &form() { return *m_form; }
    EditingController &editing();
    tavro::test::ScriptedPrompts prompts;

    /// Writes a text database with these entries and opens it.
    void openText(const std::vector<formats::Entry> &entries);
    /// Writes a text database whose entries have these IDs (texts "t<ID>") and opens it.
    void openTextIds(const std::vector<std::int32_t> &ids);
    /// Writes a car index file with these names and opens it.
    void openCarIndex(const QList<QByteArray> &names);

    /// Column contents of the table as it shows them.
    QStringList column(int column) const;
    QStringList ids() const;
    QStringList texts() const;
    QStringList numbers() const;

    /// Makes the cell current and opens its editor; null when the cell cannot be edited.
    QLineEdit *openEditor(int row, int column);
    /// Runs the event loop until every commit has been checked.
    void settle();

    /// The messages shown since the last call, as text.
    QStringList takeMessages();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<app::TForm1> m_form;
    int m_files = 0;
};

} // namespace tavro::editing::test
