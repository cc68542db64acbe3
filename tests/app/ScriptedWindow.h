#pragma once

#include "ScriptedPrompts.h"

#include "app/MainWindow.h"
#include "formats/TextDatabase.h"

#include <memory>
#include <string>

namespace tavro::test {

/// Replaces the window by a new one in the language with fresh scripted prompts and shows it;
/// whether it was exposed.
bool showWindow(std::unique_ptr<app::TForm1> &window, std::unique_ptr<ScriptedPrompts> &prompts, int langId);

/// Closes the window without asking about unsaved changes and drops its prompts; how many
/// prompts came without a script.
int closeWindow(std::unique_ptr<app::TForm1> &window, std::unique_ptr<ScriptedPrompts> &prompts);

/// A text database of the entries 10, 20, ... with the texts prefix + "1", prefix + "2", ...
formats::Document textDocument(int entries, const std::string &prefix = "Entry ");

/// Writes textDocument(entries, prefix) as a text database at path.
void writeTextDatabase(const QString &path, int entries, const std::string &prefix = "Entry ");

} // namespace tavro::test
