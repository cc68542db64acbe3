/*
 * Test helpers that replace, show and close a TForm1 together with its ScriptedPrompts, and that
 * build or write small numbered text databases.
 */
#include "ScriptedWindow.h"

#include "widgets/FilePath.h"

#include <QTest>

namespace tavro::test {

bool showWindow(std::unique_ptr<app::TForm1> &window, std::unique_ptr<ScriptedPrompts> &prompts, int langId)
{
    // The old window is destroyed before its prompts are replaced, because it holds a raw pointer
    // to them.
    window.reset();
    prompts = std::make_unique<ScriptedPrompts>();
    window = std::make_unique<app::TForm1>(langId, prompts.get());
    window->show();
    return QTest::qWaitForWindowExposed(window.get());
}

int closeWindow(std::unique_ptr<app::TForm1> &window, std::unique_ptr<ScriptedPrompts> &prompts)
{
    // Clearing the modified flag keeps the window from asking about unsaved changes while it is
    // destroyed.
    if (window)
        window->setModified(false);
    window.reset();
    // The count is read before the prompts are freed; with no prompts it is 0.
    const int unexpected = prompts ? prompts->unexpected : 0;
    prompts.reset();
    return unexpected;
}

formats::Document textDocument(int entries, const std::string &prefix)
{
    formats::Document document;
    // For example, 3 entries with the default prefix give (10, "Entry 1"), (20, "Entry 2") and
    // (30, "Entry 3"); zero or fewer give an empty document.
    for (int i = 1; i <= entries; ++i)
        document.append(i * 10, prefix + std::to_string(i));
    return document;
}

void writeTextDatabase(const QString &path, int entries, const std::string &prefix)
{
    formats::savetext(widgets::toFilePath(path), textDocument(entries, prefix));
}

} // namespace tavro::test
