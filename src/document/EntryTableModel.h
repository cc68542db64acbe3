#pragma once

#include "formats/Document.h"
#include "rules/translation/ReferenceTexts.h"

#include <QAbstractTableModel>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavro::document {

class EntryChanges;
class SavedTexts;

/// The entry table: the open document as three columns (row number, ID, text), and a fourth,
/// read-only one with the reference text of each row's ID while a reference file is open and
/// a text database is shown. Texts are held as the file's bytes and shown through the
/// Windows-1252 code page.
class EntryTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { NumberColumn = 0, IdColumn = 1, TextColumn = 2, ReferenceColumn = 3 };
    /// Most characters of a text its cell shows; a longer one is shown cut, with "…" after
    /// it (the edit role and the document keep it whole).
    static constexpr int ShownTextLength = 2000;
    /// What a cell shows for each line break of its text (CRLF, LF or CR); the tooltip
    /// shows the lines.
    static constexpr char16_t LineBreakMarker = u'\u21B5';
    /// How the table is laid out: no document, a text database, or a car file.
    enum class Layout { Empty, Text, Car };

    explicit EntryTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    /// Empties the table: no columns, no rows, no document.
    void clear();
    /// Shows a document; the layout follows its kind.
    void setDocument(formats::Document document);
    /// The document as the table holds it now.
    const formats::Document &document() const { return m_document; }
    Layout layout() const { return m_layout; }
    /// Number of entries (the header row is not counted).
    int entryCount() const { return static_cast<int>(m_document.size()); }
    /// A copy of the entry at the given row.
    formats::Entry entry(int row) const { return m_document.entry(static_cast<std::size_t>(row)); }
    /// The text bytes of the entry at the given row, valid until the next change.
    std::string_view text(int row) const { return m_document.text(static_cast<std::size_t>(row)); }

    /// Inserts an entry before the given row (row == entryCount() appends).
    void insertEntry(int row, const formats::Entry &entry);
    /// Removes the entry at the given row; returns the row to make current (the same
    /// position, or the new last row when the last was removed), -1 when none is left.
    int deleteEntry(int row);
    /// Replaces the text bytes of an entry.
    void setText(int row, std::string_view bytes);
    /// Gives an entry a new ID and moves it before the first other entry with a greater ID
    /// (last when there is none); returns its new row. Duplicates are not checked.
    int changeId(int row, std::int32_t id);
    /// Gives the entry at from the ID id and moves it to row to; the others keep their order.
    void moveEntry(int from, int to, std::int32_t id);
    /// Replaces find by replacement in every entry's text (bytes, the code page's case
    /// rules); returns how many texts changed. In a car document a name whose result would
    /// not fit its file field is left as it is and counted in *leftTooLong instead. before,
    /// when given, gets the old text of every entry that changed.
    int replaceAllTexts(std::string_view find, std::string_view replacement, int *leftTooLong = nullptr,
                        SavedTexts *before = nullptr);
    /// Gives each row of texts its text there, with one repaint.
    void restoreTexts(const SavedTexts &texts);
    /// Takes a document that holds every entry of this one in the same order, some with other
    /// texts, and new entries with IDs of their own between them, as a merge leaves it: the
    /// rows change and come in one by one, so the view keeps its columns and current cell.
    /// Returns false and changes nothing when merged is not such a document; made, when
    /// given, gets every change in its order.
    bool applyMerged(const formats::Document &merged, EntryChanges *made = nullptr);
    /// Repaints the number column; the numbers always follow the row positions.
    void sorttext();

    /// Shows the texts of a reference file beside the document; name heads their column.
    void setReference(formats::Document reference, const QString &name);
    /// Removes the reference column.
    void clearReference();
    bool hasReference() const { return m_reference.has_value(); }
    /// The reference texts; null while no reference file is open.
    const translation::ReferenceTexts *reference() const { return m_reference ? &*m_reference : nullptr; }
    /// The reference file as read; null while none is open.
    const formats::Document *referenceDocument() const { return m_reference ? &m_reference->document() : nullptr; }
    /// True while the reference column is shown: a reference beside a text database.
    bool showsReference() const { return m_reference && m_layout == Layout::Text; }
    /// True when the row waits for its translation (translation::isUntranslated): tinted.
    bool isUntranslated(int row) const;

    /// Sets the header texts of the number, ID and text columns.
    void setHeaderTexts(const QString &number, const QString &id, const QString &text);
    QString headerText(int column) const;

    /// The text of an entry as Unicode.
    QString displayText(int row) const;

signals:
    /// A reference file was opened or closed.
    void referenceChanged();

private:
    /// Repaints whole rows: the reference column and the tint follow a row's ID and text.
    void rowsChanged(int first, int last);

    formats::Document m_document;
    std::optional<translation::ReferenceTexts> m_reference;
    QString m_referenceName;
    Layout m_layout = Layout::Empty;
    QString m_headers[3];
};

} // namespace tavro::document
