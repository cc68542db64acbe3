/*
 * Holds the open document's entries as a Qt table model with number, ID and text columns, plus a
 * reference column beside a text database. Every change is wrapped in the matching begin and end
 * notifications so the views stay in step. Edits come either as single operations (text, insert,
 * delete, ID move), which the undo steps replay, or as bulk ones (replace all, restore, merge),
 * which repaint once. The layout, chosen by setDocument from the file kind, decides which cells
 * are editable and whether IDs show; an Empty layout has no columns. A separate reference document
 * is read by ID for the reference column, the tooltips and the untranslated tint.
 */
#include "document/EntryTableModel.h"

#include "document/EntryChanges.h"
#include "document/SavedTexts.h"

#include "rules/editing/LineBreaks.h"
#include "rules/editing/Placement.h"
#include "rules/editing/Replace.h"
#include "formats/CarFile.h"
#include "formats/Cp1252.h"
#include "rules/translation/Untranslated.h"

#include <QBrush>
#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace tavro::document {

namespace {

// A text as its cell shows it: painting millions of characters would stall the window for
// nothing, so a long text shows only its start. A cell shows one line, so each line break
// shows as LineBreakMarker.
QString shownText(std::string_view bytes)
{
    // The cut counts bytes, and in CP-1252 each byte is one character, so a cell shows at most
    // ShownTextLength characters before the ellipsis.
    const bool cut = bytes.size() > static_cast<std::size_t>(EntryTableModel::ShownTextLength);
    const std::string_view start = cut ? bytes.substr(0, EntryTableModel::ShownTextLength) : bytes;
    QString shown = QString::fromStdString(formats::cp1252ToUtf8(start));
    if (editing::hasLineBreak(start)) {
        // The \r\n pair is replaced first so it becomes one marker rather than two; any lone \r or
        // \n then becomes one marker each.
        shown.replace(QStringLiteral("\r\n"), QString(EntryTableModel::LineBreakMarker));
        shown.replace(u'\r', EntryTableModel::LineBreakMarker);
        shown.replace(u'\n', EntryTableModel::LineBreakMarker);
    }
    return cut ? shown + u'\u2026' : shown;
}

// The tooltip of a text with line breaks: its lines, as far as its cell would show them.
QVariant linesTip(std::string_view bytes)
{
    // A text without line breaks gets no tooltip, because the empty QVariant makes the view show
    // none.
    if (!editing::hasLineBreak(bytes))
        return {};
    // The tip is cut at the same byte length as shownText, so it never shows more than the cell
    // holds.
    const bool cut = bytes.size() > static_cast<std::size_t>(EntryTableModel::ShownTextLength);
    const std::string lines =
        editing::joinedLines(cut ? bytes.substr(0, EntryTableModel::ShownTextLength) : bytes);
    QString tip = QString::fromStdString(formats::cp1252ToUtf8(lines));
    if (cut)
        tip += u'\u2026';
    // As rich text, so that markup in the text shows as it is.
    return Qt::convertFromPlainText(tip, Qt::WhiteSpaceNormal);
}

bool validRow(const formats::Document &document, int row)
{
    // The cast comes only after the sign check, so a negative row can never wrap to a huge size_t.
    return row >= 0 && static_cast<std::size_t>(row) < document.size();
}

} // namespace

EntryTableModel::EntryTableModel(QObject *parent) : QAbstractTableModel(parent) {}

int EntryTableModel::rowCount(const QModelIndex &parent) const
{
    // Only the invisible root has rows, as the model is a flat table.
    return parent.isValid() ? 0 : entryCount();
}

int EntryTableModel::columnCount(const QModelIndex &parent) const
{
    // With no document there are no columns, so the view shows neither cells nor headers.
    if (parent.isValid() || m_layout == Layout::Empty)
        return 0;
    // The fourth column is ReferenceColumn, present only while showsReference holds.
    return showsReference() ? 4 : 3;
}

QString EntryTableModel::displayText(int row) const
{
    return QString::fromStdString(formats::cp1252ToUtf8(text(row)));
}

QVariant EntryTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !validRow(m_document, index.row()))
        return {};
    if (role == Qt::BackgroundRole) {
        // Only rows that isUntranslated marks get a tint; an empty QVariant keeps the view's
        // default background.
        if (!isUntranslated(index.row()))
            return {};
        // The selection colour, faint: it stands out on light and dark palettes alike and
        // leaves the text readable.
        QColor tint = QGuiApplication::palette().color(QPalette::Highlight);
        // An alpha of 56 out of 255 is roughly 22 percent opacity.
        tint.setAlpha(56);
        return QBrush(tint);
    }
    if (role == Qt::ToolTipRole) {
        if (index.column() == TextColumn)
            return linesTip(text(index.row()));
        if (index.column() == ReferenceColumn && showsReference()) {
            // The reference entry is looked up by this row's ID, not by row number, so inserts and
            // deletes in the document cannot misalign it. An ID missing from the reference gives
            // no tip.
            const auto reference = m_reference->find(m_document.id(static_cast<std::size_t>(index.row())));
            return reference ? linesTip(*reference) : QVariant();
        }
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case NumberColumn:
        // Numbers count from 1 and follow the row position, so they must be repainted after any
        // insert, delete or move; sorttext does this.
        return QString::number(index.row() + 1);
    case IdColumn:
        // A car file keeps the ID column but leaves it blank, and flags makes it unreachable.
        if (m_layout != Layout::Text)
            return QString();
        return QString::number(m_document.id(static_cast<std::size_t>(index.row())));
    case TextColumn:
        // The editor takes the whole text, the cell only as much as it can show.
        return role == Qt::EditRole ? displayText(index.row()) : shownText(text(index.row()));
    case ReferenceColumn: {
        const std::optional<std::string_view> text =
            showsReference() ? m_reference->find(m_document.id(static_cast<std::size_t>(index.row())))
                             : std::nullopt;
        return text ? shownText(*text) : QString();
    }
    default:
        return {};
    }
}

QVariant EntryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Other roles and vertical headers fall through to the base class.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    return headerText(section);
}

Qt::ItemFlags EntryTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The fixed cells (the number column, and the hidden ID column of a car file) can be
    // neither selected nor reached: the view skips cells that are not enabled.
    if (index.column() == NumberColumn || (index.column() == IdColumn && m_layout != Layout::Text))
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The reference column is read-only.
    if (index.column() == TextColumn || index.column() == IdColumn)
        result |= Qt::ItemIsEditable;
    return result;
}

void EntryTableModel::clear()
{
    // A full reset, because the old and new documents share no rows.
    beginResetModel();
    m_document = formats::Document{};
    m_layout = Layout::Empty;
    endResetModel();
}

void EntryTableModel::setDocument(formats::Document document)
{
    beginResetModel();
    m_document = std::move(document);
    // Every kind other than Text is shown in the car layout.
    m_layout = m_document.kind == formats::FileKind::Text ? Layout::Text : Layout::Car;
    endResetModel();
}

void EntryTableModel::insertEntry(int row, const formats::Entry &entry)
{
    // A row equal to entryCount appends the entry; any row outside 0..entryCount is ignored
    // without notifying the views.
    if (row < 0 || row > entryCount())
        return;
    beginInsertRows(QModelIndex(), row, row);
    m_document.insert(static_cast<std::size_t>(row), entry.id, entry.text);
    endInsertRows();
}

int EntryTableModel::deleteEntry(int row)
{
    if (!validRow(m_document, row))
        return -1;
    beginRemoveRows(QModelIndex(), row, row);
    // editing::deleteEntry reports which row becomes current afterwards; when it reports none, the
    // result is -1.
    const auto next = editing::deleteEntry(m_document, static_cast<std::size_t>(row));
    endRemoveRows();
    return next ? static_cast<int>(*next) : -1;
}

void EntryTableModel::setText(int row, std::string_view bytes)
{
    if (!validRow(m_document, row))
        return;
    m_document.setText(static_cast<std::size_t>(row), bytes);
    rowsChanged(row, row);
}

int EntryTableModel::changeId(int row, std::int32_t id)
{
    if (!validRow(m_document, row))
        return row;
    const auto from = static_cast<std::size_t>(row);
    const int to = static_cast<int>(editing::moveTarget(m_document, from, id));
    // For example, moving row 2 down to row 5 passes 6 as the destination, because Qt still counts
    // the entry at its old place; moving row 5 up to row 2 passes 2.
    if (to != row) {
        // Qt names the destination as the row the entry is put before, in the old numbering.
        beginMoveRows(QModelIndex(), row, row, QModelIndex(), to > row ? to + 1 : to);
        editing::moveEntry(m_document, from, id);
        endMoveRows();
    } else {
        // The entry stays in the same row, so only its ID changes and no move is announced.
        m_document.setId(from, id);
    }
    // Repaints the entry at the row where it ended up.
    rowsChanged(to, to);
    return to;
}

// Replays a recorded ID change. Unlike changeId, it takes the target row as given rather than
// computing one, so an undo puts the entry back in its exact former row. Both rows must be valid,
// or nothing happens.
void EntryTableModel::moveEntry(int from, int to, std::int32_t id)
{
    if (!validRow(m_document, from) || !validRow(m_document, to))
        return;
    if (to != from) {
        beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
        m_document.move(static_cast<std::size_t>(from), static_cast<std::size_t>(to));
        // The ID is set after the move, at the entry's new row.
        m_document.setId(static_cast<std::size_t>(to), id);
        endMoveRows();
    } else {
        m_document.setId(static_cast<std::size_t>(to), id);
    }
    rowsChanged(to, to);
}

int EntryTableModel::replaceAllTexts(std::string_view find, std::string_view replacement, int *leftTooLong,
                                     SavedTexts *before)
{
    // Car texts are limited to CarNameSize bytes, and replacements that would go past it are
    // counted in counts.tooLong. Text databases have no limit (npos).
    const std::size_t limit = m_layout == Layout::Car ? static_cast<std::size_t>(formats::CarNameSize)
                                                      : std::string::npos;
    editing::TextChanging changing;
    // When a SavedTexts is given, each text is recorded under its row before replaceAllWithin
    // changes it, so restoreTexts can put it back.
    if (before)
        changing = [before](std::size_t index, std::string_view text) { before->add(static_cast<int>(index), text); };
    const editing::ReplaceCounts counts = editing::replaceAllWithin(m_document, find, replacement, limit, changing);
    if (before)
        before->shrinkToFit();
    const auto changed = static_cast<int>(counts.changed);
    if (leftTooLong)
        *leftTooLong = static_cast<int>(counts.tooLong);
    // One repaint, however many rows changed.
    if (changed > 0)
        rowsChanged(0, entryCount() - 1);
    return changed;
}

void EntryTableModel::restoreTexts(const SavedTexts &texts)
{
    // first starts past the end and last at -1, so when no saved row is valid, rowsChanged gets
    // first > last and repaints nothing.
    int first = entryCount();
    int last = -1;
    texts.forEach([&](int row, std::string_view text) {
        if (!validRow(m_document, row))
            return;
        m_document.setText(static_cast<std::size_t>(row), text);
        first = std::min(first, row);
        last = std::max(last, row);
    });
    rowsChanged(first, last);
}

bool EntryTableModel::applyMerged(const formats::Document &merged, EntryChanges *made)
{
    // Every present entry must come again in order, matched by its ID.
    const formats::Document before = m_document;
    std::size_t kept = 0;
    // Checks that the old IDs appear in merged in the same order, with other IDs allowed between
    // them. For example, old 1,3 against merged 1,2,3 ends with kept at 2 and passes; against
    // merged 3,1 kept stays at 1 and the merge fails.
    for (std::size_t i = 0; i < merged.size() && kept < before.size(); ++i) {
        if (merged.id(i) == before.id(kept))
            ++kept;
    }
    if (kept != before.size())
        return false;
    kept = 0;
    // New entries are inserted at row i in merged order, so after each step rows 0..i match
    // merged, while matched entries only have their text changed. For example, with old IDs 1,3
    // and merged 1,2,3: row 0 keeps ID 1, ID 2 is inserted at row 1, and ID 3, now at row 2, takes
    // merged's text if it differs.
    for (std::size_t i = 0; i < merged.size(); ++i) {
        const int row = static_cast<int>(i);
        if (kept < before.size() && merged.id(i) == before.id(kept)) {
            if (merged.text(i) != before.text(kept)) {
                // Each change is recorded with its row at that moment, so replaying the list
                // backwards takes the whole merge back.
                if (made)
                    made->changeText(row, before.text(kept), merged.text(i));
                setText(row, merged.text(i));
            }
            ++kept;
        } else {
            if (made)
                made->insert(row, merged.entry(i));
            insertEntry(row, merged.entry(i));
        }
    }
    return true;
}

void EntryTableModel::sorttext()
{
    // Repaints only the number column, because numbers follow row positions and moves, inserts and
    // deletes shift those positions.
    if (entryCount() == 0 || m_layout == Layout::Empty)
        return;
    emit dataChanged(index(0, NumberColumn), index(entryCount() - 1, NumberColumn));
}

void EntryTableModel::setHeaderTexts(const QString &number, const QString &id, const QString &text)
{
    m_headers[NumberColumn] = number;
    m_headers[IdColumn] = id;
    m_headers[TextColumn] = text;
    // An Empty layout has no columns to announce, but the texts are still stored and appear with
    // the next document.
    if (m_layout != Layout::Empty)
        emit headerDataChanged(Qt::Horizontal, NumberColumn, TextColumn);
}

QString EntryTableModel::headerText(int column) const
{
    // The reference column's header is the reference file's name, shown only while the column
    // exists. Columns 0 to 2 come from m_headers.
    if (column == ReferenceColumn)
        return showsReference() ? m_referenceName : QString();
    return column >= 0 && column < 3 ? m_headers[column] : QString();
}

void EntryTableModel::setReference(formats::Document reference, const QString &name)
{
    // A reference already shown is removed first, column included, so the insert below never adds
    // a second reference column.
    if (showsReference())
        clearReference();
    // The column comes only beside a text database; otherwise it appears with one.
    const bool shown = m_layout == Layout::Text;
    if (shown)
        beginInsertColumns(QModelIndex(), ReferenceColumn, ReferenceColumn);
    m_reference.emplace(std::move(reference));
    m_referenceName = name;
    if (shown) {
        endInsertColumns();
        // Repaints every row so the new column's texts and the untranslated tints appear.
        rowsChanged(0, entryCount() - 1);
    }
    // Emitted even when no column was added, so DocumentState can recompute its reference
    // commands.
    emit referenceChanged();
}

void EntryTableModel::clearReference()
{
    if (!m_reference)
        return;
    // Read before the reset, so the column removal matches what the views currently show.
    const bool shown = showsReference();
    if (shown)
        beginRemoveColumns(QModelIndex(), ReferenceColumn, ReferenceColumn);
    m_reference.reset();
    m_referenceName.clear();
    if (shown) {
        endRemoveColumns();
        rowsChanged(0, entryCount() - 1);
    }
    emit referenceChanged();
}

bool EntryTableModel::isUntranslated(int row) const
{
    // The reference is dereferenced only when showsReference holds, the same guard the reference
    // column uses.
    return showsReference() && validRow(m_document, row)
        && translation::isUntranslatedEntry(m_document, *m_reference, static_cast<std::size_t>(row));
}

void EntryTableModel::rowsChanged(int first, int last)
{
    // Skips empty ranges, such as restoreTexts with no valid row or a full repaint of an empty
    // table (0, -1), and skips an Empty layout, whose columnCount is 0.
    if (first > last || m_layout == Layout::Empty)
        return;
    // Covers every column, so the reference column and the tint update along with any text change.
    emit dataChanged(index(first, 0), index(last, columnCount() - 1));
}

} // namespace tavro::document
