#include "document/EntryTableModel.h"

#include "editing/rules/Placement.h"
#include "editing/rules/Replace.h"
#include "formats/Cp1252.h"

#include <utility>

namespace tavro::document {

namespace {

bool validRow(const formats::Document &document, int row)
{
    return row >= 0 && static_cast<std::size_t>(row) < document.size();
}

} // namespace

EntryTableModel::EntryTableModel(QObject *parent) : QAbstractTableModel(parent) {}

int EntryTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : entryCount();
}

int EntryTableModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || m_layout == Layout::Empty)
        return 0;
    return 3;
}

QString EntryTableModel::displayText(int row) const
{
    return QString::fromStdString(formats::cp1252ToUtf8(text(row)));
}

QVariant EntryTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !validRow(m_document, index.row()))
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case NumberColumn:
        return QString::number(index.row() + 1);
    case IdColumn:
        if (m_layout != Layout::Text)
            return QString();
        return QString::number(m_document.id(static_cast<std::size_t>(index.row())));
    case TextColumn:
        return displayText(index.row());
    default:
        return {};
    }
}

QVariant EntryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    return headerText(section);
}

Qt::ItemFlags EntryTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == TextColumn || (index.column() == IdColumn && m_layout == Layout::Text))
        result |= Qt::ItemIsEditable;
    return result;
}

void EntryTableModel::clear()
{
    beginResetModel();
    m_document = formats::Document{};
    m_layout = Layout::Empty;
    endResetModel();
}

void EntryTableModel::setDocument(formats::Document document)
{
    beginResetModel();
    m_document = std::move(document);
    m_layout = m_document.kind == formats::FileKind::Text ? Layout::Text : Layout::Car;
    endResetModel();
}

void EntryTableModel::insertEntry(int row, const formats::Entry &entry)
{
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
    const auto next = editing::deleteEntry(m_document, static_cast<std::size_t>(row));
    endRemoveRows();
    return next ? static_cast<int>(*next) : -1;
}

void EntryTableModel::setText(int row, std::string_view bytes)
{
    if (!validRow(m_document, row))
        return;
    m_document.setText(static_cast<std::size_t>(row), bytes);
    const QModelIndex cell = index(row, TextColumn);
    emit dataChanged(cell, cell);
}

int EntryTableModel::changeId(int row, std::int32_t id)
{
    if (!validRow(m_document, row))
        return row;
    const auto from = static_cast<std::size_t>(row);
    const int to = static_cast<int>(editing::moveTarget(m_document, from, id));
    if (to != row) {
        // Qt names the destination as the row the entry is put before, in the old numbering.
        beginMoveRows(QModelIndex(), row, row, QModelIndex(), to > row ? to + 1 : to);
        editing::moveEntry(m_document, from, id);
        endMoveRows();
    } else {
        m_document.setId(from, id);
    }
    const QModelIndex cell = index(to, IdColumn);
    emit dataChanged(cell, cell);
    return to;
}

int EntryTableModel::replaceAllTexts(std::string_view find, std::string_view replacement)
{
    const auto changed = static_cast<int>(editing::replaceAll(m_document, find, replacement));
    // One repaint of the text column, however many rows changed.
    if (changed > 0)
        emit dataChanged(index(0, TextColumn), index(entryCount() - 1, TextColumn));
    return changed;
}

void EntryTableModel::sorttext()
{
    if (entryCount() == 0 || m_layout == Layout::Empty)
        return;
    emit dataChanged(index(0, NumberColumn), index(entryCount() - 1, NumberColumn));
}

void EntryTableModel::setHeaderTexts(const QString &number, const QString &id, const QString &text)
{
    m_headers[NumberColumn] = number;
    m_headers[IdColumn] = id;
    m_headers[TextColumn] = text;
    if (m_layout != Layout::Empty)
        emit headerDataChanged(Qt::Horizontal, NumberColumn, TextColumn);
}

QString EntryTableModel::headerText(int column) const
{
    return column >= 0 && column < 3 ? m_headers[column] : QString();
}

} // namespace tavro::document
