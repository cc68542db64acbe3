/*
 * Test helpers for the editing tests. BeepCounter installs a beep hook that counts, and restores
 * the previous hook when it goes. EditorFixture builds the real main window with scripted prompts.
 * It writes text databases or car index files into a temporary directory and opens them through
 * the window's open button. It also reads table columns as shown, opens cell editors and drains
 * the event loop. Each open clears the modified flag first and discards the messages the open
 * showed afterwards.
 */
#include "EditorFixture.h"

#include "document/EntryTableModel.h"
#include "editing/Beep.h"
#include "editing/EditingController.h"
#include "formats/TextDatabase.h"

#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <filesystem>
#include <utility>

namespace tavro::editing::test {

// setBeepHook returns the hook it replaces; keeping it lets the destructor put that hook back.
BeepCounter::BeepCounter()
    : m_previous(setBeepHook([this] { ++count; }))
{
}

BeepCounter::~BeepCounter()
{
    setBeepHook(std::move(m_previous));
}

EditorFixture::EditorFixture()
    : m_form(std::make_unique<app::TForm1>(1033, &prompts))
{
    m_form->show();
    m_form->activateWindow();
    // Commits driven by focus changes need an active window; if it does not become active, the
    // tests go on after a warning.
    if (!QTest::qWaitForWindowActive(m_form.get()))
        qWarning("main window not active: focus-driven commits may not run");
}

EditorFixture::~EditorFixture()
{
    // Nothing may ask about unsaved changes when the window goes.
    m_form->setModified(false);
}

EditingController &EditorFixture::editing()
{
    return *m_form->Editing;
}

void EditorFixture::openText(const std::vector<formats::Entry> &entries)
{
    const formats::Document document(formats::FileKind::Text, entries);
    // Each open gets a fresh numbered file name, so earlier files of the same test are not
    // overwritten.
    const QString path = m_dir.filePath(QStringLiteral("textdb_%1.def").arg(++m_files));
    formats::savetext(std::filesystem::path(path.toStdU16String()), document);
    // The open button takes its file from the scripted prompts.
    prompts.files = {path};
    // Cleared first so an earlier edit does not raise an unsaved-changes question during the open.
    m_form->setModified(false);
    m_form->ToolButton1Click();
    // Drops any message the open itself showed, so tests see only their own.
    prompts.messages.clear();
}

void EditorFixture::openTextIds(const std::vector<std::int32_t> &ids)
{
    std::vector<formats::Entry> entries;
    for (const std::int32_t id : ids)
        entries.push_back({id, "t" + std::to_string(id)});
    openText(entries);
}

void EditorFixture::openCarIndex(const QList<QByteArray> &names)
{
    // Stride 164: the first byte is '-', the probe byte at 164 (record 1's first) is not 0.
    constexpr int stride = 164;
    // The file holds (n + 2) records of 164 bytes filled with 1s: record 0 leads, records 1 to n
    // hold the names, and one more follows. Two names give 656 bytes, with names at offsets 260
    // and 424.
    QByteArray bytes(static_cast<int>((names.size() + 2) * stride), '\x01');
    bytes[0] = '\x2D';
    for (int i = 0; i < names.size(); ++i) {
        // Each name is cut to 32 bytes and zero-padded to fill the field at offset 96 of its
        // record.
        QByteArray field = names[i].left(32);
        field.append(QByteArray(32 - field.size(), '\0'));
        bytes.replace((i + 1) * stride + 96, 32, field);
    }
    const QString path = m_dir.filePath(QStringLiteral("carindex_%1.def").arg(++m_files));
    QFile file(path);
    // A failed write ends the run, since every later check would read a wrong file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    file.close();
    prompts.files = {path};
    m_form->setModified(false);
    m_form->ToolButton1Click();
    prompts.messages.clear();
}

QStringList EditorFixture::column(int column) const
{
    const document::EntryTableModel *model = m_form->model();
    QStringList values;
    // Reads the display role, so long texts come back cut as the cell shows them.
    for (int row = 0; row < model->rowCount(); ++row)
        values << model->index(row, column).data().toString();
    return values;
}

QStringList EditorFixture::ids() const
{
    return column(document::EntryTableModel::IdColumn);
}

QStringList EditorFixture::texts() const
{
    return column(document::EntryTableModel::TextColumn);
}

QStringList EditorFixture::numbers() const
{
    return column(document::EntryTableModel::NumberColumn);
}

QLineEdit *EditorFixture::openEditor(int row, int column)
{
    QTableView *grid = m_form->StringGrid1;
    const QModelIndex cell = m_form->model()->index(row, column);
    // A non-editable cell returns null before any focus or current-cell change.
    if (!(cell.flags() & Qt::ItemIsEditable))
        return nullptr;
    grid->setFocus();
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    // The open editor is the view's index widget for the cell; null if it is not a line edit.
    return qobject_cast<QLineEdit *>(grid->indexWidget(cell));
}

void EditorFixture::settle()
{
    // The delegate's Enter commit is queued, and the check runs one turn later.
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents();
    // Then waits up to two seconds for the controller's pending commits to reach zero.
    QTRY_COMPARE_WITH_TIMEOUT(editing().pendingCommits(), 0, 2000);
}

QStringList EditorFixture::takeMessages()
{
    QStringList shown;
    for (const auto &message : std::as_const(prompts.messages))
        shown << message.text;
    prompts.messages.clear();
    return shown;
}

} // namespace tavro::editing::test
