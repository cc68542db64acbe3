#pragma once

#include "texts/QtTranslations.h"
#include "texts/UiTexts.h"
#include "widgets/FileDialogSlot.h"

#include <QMainWindow>
#include <QString>

#include <memory>

class QAction;
class QFileDialog;
class QGroupBox;
class QMenu;
class QMenuBar;
class QSplitter;
class QTableView;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;

namespace tavro::editing {
class EditingController;
class TForm2;
class TForm3;
class TextPanel;
} // namespace tavro::editing
namespace tavro::texts {
class TForm4;
}
namespace tavro::translation {
class TranslationController;
class TranslationFiles;
} // namespace tavro::translation
namespace tavro::document {
class DocumentSession;
class DocumentState;
class EntryTableModel;
} // namespace tavro::document
namespace tavro::widgets {
class UserPrompts;
}
namespace tavro::about {
class TForm5;
}

namespace tavro::app {

class RecentFiles;

/// The main window: toolbar, menu, entry table and status bar; it runs the document's
/// session through its commands and prompts, owns the four dialogs and shows the
/// document's state.
///
/// Each command is one QAction shared by its tool button and menu item. The action's
/// objectName is the tool button's name where the command has one ("ToolButton2"), else the
/// menu item's ("MM15"); the tool button widget carries the same objectName. Every action,
/// menus included, carries its menu item name in the property "menuItem" ("MM12"), which
/// menuItem() looks up.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    /// systemLangId picks the start language; prompts defaults to real message boxes and dialogs.
    explicit TForm1(int systemLangId, widgets::UserPrompts *prompts = nullptr,
                    QWidget *parent = nullptr);
    ~TForm1() override;

    /// The seam for every message box and file dialog.
    widgets::UserPrompts &prompts() { return *m_prompts; }
    /// The open document's life: its file, New, Open, Save, the modified state, the undo stack.
    document::DocumentSession &session() const { return *m_session; }
    /// The open document: its table, kind, modified state and command availability.
    document::DocumentState &document() const;
    /// The entry table's model: the open document.
    document::EntryTableModel *model() const { return m_model; }
    /// The texts of the current language.
    const texts::UiTexts &uiTexts() const { return *m_texts; }
    texts::Language language() const { return m_language; }
    /// The invalid-file message as composed by the last apply.
    const QString &TextInvalidFile() const { return m_textInvalidFile; }

    /// The action shown by the menu item of that name (MM1 to MM47).
    QAction *menuItem(const QString &name) const;
    /// The tool button widget of that name (ToolButton1 to ToolButton9).
    QToolButton *toolButton(const QString &name) const;

    /// The document has unsaved changes exactly while Save is enabled.
    bool isModified() const;
    void setModified(bool modified);

    // Controls.
    QToolBar *ToolBar1;
    QMenuBar *MainMenu1;
    QMenu *MM1;
    QMenu *MM2;
    QMenu *MM3;
    QMenu *MM4; ///< Translation, between Edit and Help.
    QMenu *MM18; ///< Recent files, in the File menu before Exit: one item per file.
    QGroupBox *GroupBox1;
    QTableView *StringGrid1;
    /// The group box above, the text panel below.
    QSplitter *Splitter1;
    /// The current entry's whole text, and its reference text; hidden until MM48 shows it.
    editing::TextPanel *TextPanel1 = nullptr;
    QStatusBar *StatusBar1;
    QTimer *Timer1;
    /// The Open and Save as file dialogs, made on first use (they are costly to build and
    /// not needed for the first paint) with the texts of the language then in force.
    QFileDialog *OpenDialog1() { return &m_openDialog.dialog(); }
    QFileDialog *SaveDialog1() { return &m_saveDialog.dialog(); }

    // Commands.
    QAction *ToolButton6; ///< New (MM16)
    QAction *ToolButton1; ///< Open (MM11)
    QAction *ToolButton2; ///< Save (MM12)
    QAction *MM15;        ///< Save as
    QAction *ToolButton9; ///< Options (MM13)
    QAction *ToolButton4; ///< Exit (MM14)
    QAction *MM17;        ///< Reload
    QAction *ToolButton5; ///< Find and replace (MM23)
    QAction *ToolButton7; ///< Add string (MM24)
    QAction *ToolButton8; ///< Delete string (MM25)
    QAction *MM26;        ///< Undo
    QAction *MM27;        ///< Redo
    QAction *ToolButton3; ///< About (MM31)
    QAction *MM41;        ///< Open reference file
    QAction *MM42;        ///< Close reference file
    QAction *MM43;        ///< Next untranslated
    QAction *MM47;        ///< Previous untranslated
    QAction *MM44;        ///< Add missing entries
    QAction *MM45;        ///< Export translation
    QAction *MM46;        ///< Import translation
    QAction *MM48;        ///< Text panel: checked while the panel is shown

    /// The find and replace dialog, the add dialog, the Options dialog and the About box:
    /// hidden until used, so each is made on first use, in the language then in force, and
    /// kept for the run. Once made, the Options dialog's selection holds the language.
    editing::TForm2 *Form2();
    editing::TForm3 *Form3();
    texts::TForm4 *Form4();
    about::TForm5 *Form5();

    /// Cell editing, adding and deleting on the entry table.
    editing::EditingController *Editing = nullptr;
    /// The Translation menu's commands.
    translation::TranslationController *Translation = nullptr;
    /// Export translation and Import translation.
    translation::TranslationFiles *TranslationFiles = nullptr;
    /// The files listed under Recent files.
    RecentFiles *Recent = nullptr;

public slots:
    /// Sets every text of the five windows from the language chosen in the Options dialog.
    void applyLanguage();
    /// New.
    void ToolButton6Click();
    /// Open.
    void ToolButton1Click();
    /// Opens the file at path as Open does once its dialog chose it: the unsaved-changes
    /// prompt first, a file no reader takes shown as not valid; true when it opened.
    bool openFile(const QString &path);
    /// Reload: reads the document's file again, after asking when there are unsaved changes.
    void MM17Click();
    /// Looks whether another program changed the open file on disk since it was read or
    /// saved, and asks once per change: Reload (the unsaved changes lost) or Keep (the next
    /// save writes over it); a file gone is said so, and the next save writes it anew. Runs
    /// when the editor becomes active again and before every save; false when the document
    /// was read again.
    bool checkFileOnDisk();
    /// A Recent files item: opens its file, or takes it off the list and says so when the
    /// file no longer exists.
    void openRecentFile(const QString &path);
    /// Save; true when the document was written.
    bool ToolButton2Click();
    /// Save as; true when the document was written.
    bool MM15Click();
    /// Exit: closes the window.
    void ToolButton4Click();
    /// Shows the find and replace dialog.
    void ToolButton5Click();
    /// Shows the add dialog.
    void ToolButton7Click();
    /// Delete string: removes the current entry.
    void ToolButton8Click();
    /// Undo: takes the last change of the document back.
    void MM26Click();
    /// Redo: makes the last change taken back again.
    void MM27Click();
    /// Shows the Options dialog.
    void ToolButton9Click();
    /// Shows the About box.
    void ToolButton3Click();
    /// Shows the clock in the status bar.
    void Timer1Timer();
    /// Fits the text column to the table's width.
    void FormResize();
    /// Shows or hides the text panel.
    void MM48Click(bool shown);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    /// A .def file dragged from a file manager may be dropped; other drops are refused.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    enum class PromptAnswer { NotAsked, Yes, No, Cancel };

    PromptAnswer unsavedChangesPrompt();
    /// Takes the user's last cell edit into the document before a command works on it.
    void finishEditing();
    bool unsavedChangesAllowGoingOn();
    void layoutTable();
    void fitMinimumSize();
    /// Enables Save and the document commands as the document's state has them.
    void showDocumentState();
    void showDialog(QWidget *dialog, bool recentre);
    void showError(const QString &caption, const QString &text);
    /// Reads the document's file again and shows it; a failure is shown and keeps the document.
    bool reloadDocument();
    /// Lays out and shows the document the session has just read.
    void showOpenedDocument();
    /// Names each file the last save left behind, in a warning after it.
    void showLeftBehind();
    /// Rebuilds the Recent files menu from the list.
    /// Shows the open file's path above the table.
    void showFileName();
    void showRecentFiles();
    QAction *addCommand(const char *name, const char *menuItemName, QMenu *menu,
                        const char *iconName);

    std::unique_ptr<widgets::UserPrompts> m_ownPrompts;
    widgets::UserPrompts *m_prompts;
    document::DocumentSession *m_session;
    document::EntryTableModel *m_model;
    texts::Language m_language;
    const texts::UiTexts *m_texts;
    QString m_textInvalidFile;
    texts::QtTranslations m_qtTranslations;
    widgets::FileDialogSlot m_openDialog;
    widgets::FileDialogSlot m_saveDialog;
    editing::TForm2 *m_form2 = nullptr;
    editing::TForm3 *m_form3 = nullptr;
    texts::TForm4 *m_form4 = nullptr;
    about::TForm5 *m_form5 = nullptr;
    bool m_checkingDisk = false;
};

} // namespace tavro::app
