#pragma once

#include <QClipboard>
#include <QLineEdit>

namespace tavro::editing {

/// The editor of an ID cell: typing takes only the digits 0 to 9 (anything else is refused
/// with the beep, a digit beyond the eighth character silently), and a paste is taken only
/// when the whole result is a whole number of at most 8 characters.
///
/// The limit is kept here rather than by setMaxLength, which would cut a longer ID read
/// from a file (such as -2147483648) when the editor opens on it.
class IdCellEditor : public QLineEdit
{
    Q_OBJECT

public:
    explicit IdCellEditor(QWidget *parent = nullptr);

    /// Pastes the clipboard's text when the result is allowed; otherwise nothing changes.
    void pasteChecked(QClipboard::Mode mode = QClipboard::Clipboard);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    /// The text the editor would hold with the selection (or nothing) replaced by inserted.
    QString textWith(const QString &inserted) const;
};

} // namespace tavro::editing
