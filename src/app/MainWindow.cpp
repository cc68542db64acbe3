#include "app/MainWindow.h"

#include "about/AboutBox.h"
#include "app/DialogPlacement.h"
#include "app/DialogPrompts.h"
#include "app/RecentFiles.h"
#include "document/DocumentSession.h"
#include "document/DocumentState.h"
#include "document/EntryTableModel.h"
#include "editing/AddDialog.h"
#include "editing/EditingController.h"
#include "editing/FindReplaceDialog.h"
#include "editing/LeftOutReport.h"
#include "formats/FileHandle.h"
#include "editing/TextPanel.h"
#include "texts/ClockFormat.h"
#include "texts/OptionsDialog.h"
#include "translation/TranslationController.h"
#include "translation/TranslationFiles.h"
#include "widgets/FilePath.h"
#include "widgets/MenuBarKeys.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>

namespace tavro::app {

namespace {

using document::EntryTableModel;
using widgets::toFilePath;

// Client size of the window and the places of the group box and the table in it.
constexpr int ClientWidth = 517;
constexpr int ClientHeight = 361;
constexpr int ToolBarHeight = 31;
constexpr int StatusBarHeight = 19;
constexpr int GroupMargin = 16;
constexpr QMargins TableMargins{8, 16, 8, 8};

// Column widths of the two layouts, drawn for an 8-point Tahoma; the rest of the table
// width, less 21 pixels for its border and scroll bar, goes to the text column.
constexpr int TextNumberWidth = 30;
constexpr int TextIdWidth = 55;
constexpr int CarNumberWidth = 21;
constexpr int BorderAndScrollBar = 21;

constexpr int RowHeight = 21;

// The smallest outer size, frame included, the window may be made.
constexpr QSize MinimumOuterSize{525, 395};

constexpr const char *MenuItemProperty = "menuItem";
constexpr const char *ShownOnceProperty = "tavroShownOnce";

// Makes a dialog of the main window when there is none yet, with the texts in force;
// true when it was made now.
template <typename Dialog>
bool makeOnce(Dialog *&dialog, QWidget *window, const texts::UiTexts &texts)
{
    if (dialog)
        return false;
    dialog = new Dialog(window);
    dialog->applyTexts(texts);
    return true;
}

// The one local .def file of a drag, or nothing: anything else is refused.
QString droppedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return {};
    const QFileInfo file(urls.first().toLocalFile());
    if (file.suffix().compare(QLatin1String("def"), Qt::CaseInsensitive) != 0 || file.isDir())
        return {};
    return file.absoluteFilePath();
}

} // namespace

TForm1::TForm1(int systemLangId, widgets::UserPrompts *prompts, QWidget *parent)
    : QMainWindow(parent)
    , m_prompts(prompts)
    , m_session(new document::DocumentSession(this))
    , m_model(m_session->model())
    , m_language(texts::languageForLangId(systemLangId))
    , m_texts(&texts::uiTexts(m_language))
    , m_openDialog(*this, "OpenDialog1", QFileDialog::AcceptOpen, "def")
    , m_saveDialog(*this, "SaveDialog1", QFileDialog::AcceptSave, "def")
{
    if (!m_prompts) {
        m_ownPrompts = std::make_unique<DialogPrompts>();
        m_prompts = m_ownPrompts.get();
    }
    setObjectName(QStringLiteral("TForm1"));
    // The system's UI font at the 8 points the layout was drawn for.
    QFont font = QApplication::font();
    font.setPointSize(8);
    setFont(font);
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/tavro-text-editor-%1.png").arg(size), QSize(size, size));
    setWindowIcon(icon);

    // Menu and toolbar: one action per command, shared by menu item and tool button.
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MM1 = MainMenu1->addMenu(QString());
    MM1->setObjectName(QStringLiteral("MM1"));
    MM1->menuAction()->setProperty(MenuItemProperty, QStringLiteral("MM1"));
    MM2 = MainMenu1->addMenu(QString());
    MM2->setObjectName(QStringLiteral("MM2"));
    MM2->menuAction()->setProperty(MenuItemProperty, QStringLiteral("MM2"));
    MM4 = MainMenu1->addMenu(QString());
    MM4->setObjectName(QStringLiteral("MM4"));
    MM4->menuAction()->setProperty(MenuItemProperty, QStringLiteral("MM4"));
    MM3 = MainMenu1->addMenu(QString());
    MM3->setObjectName(QStringLiteral("MM3"));
    MM3->menuAction()->setProperty(MenuItemProperty, QStringLiteral("MM3"));
    // Alt alone and F10 select the menu bar, on every platform.
    new widgets::MenuBarKeys(*MainMenu1);

    ToolButton6 = addCommand("ToolButton6", "MM16", MM1, "new");
    ToolButton1 = addCommand("ToolButton1", "MM11", MM1, "open");
    ToolButton2 = addCommand("ToolButton2", "MM12", MM1, "save");
    MM15 = addCommand("MM15", "MM15", MM1, nullptr);
    ToolButton9 = addCommand("ToolButton9", "MM13", MM1, "options");
    // Reload and the recent files come after the first File items, before Exit.
    MM1->addSeparator();
    MM17 = addCommand("MM17", "MM17", MM1, nullptr);
    MM17->setShortcut(QKeySequence::Refresh);
    MM18 = MM1->addMenu(QString());
    MM18->setObjectName(QStringLiteral("MM18"));
    MM18->menuAction()->setProperty(MenuItemProperty, QStringLiteral("MM18"));
    MM1->addSeparator();
    ToolButton4 = addCommand("ToolButton4", "MM14", MM1, "exit");
    ToolButton5 = addCommand("ToolButton5", "MM23", MM2, "find");
    ToolButton7 = addCommand("ToolButton7", "MM24", MM2, "add");
    ToolButton8 = addCommand("ToolButton8", "MM25", MM2, "delete");
    MM2->addSeparator();
    MM26 = addCommand("MM26", "MM26", MM2, nullptr);
    MM26->setShortcuts(QKeySequence::Undo);
    MM27 = addCommand("MM27", "MM27", MM2, nullptr);
    MM27->setShortcuts(QKeySequence::Redo);
    ToolButton3 = addCommand("ToolButton3", "MM31", MM3, "about");
    MM41 = addCommand("MM41", "MM41", MM4, nullptr);
    MM42 = addCommand("MM42", "MM42", MM4, nullptr);
    MM4->addSeparator();
    MM43 = addCommand("MM43", "MM43", MM4, nullptr);
    MM47 = addCommand("MM47", "MM47", MM4, nullptr);
    MM44 = addCommand("MM44", "MM44", MM4, nullptr);
    MM4->addSeparator();
    MM45 = addCommand("MM45", "MM45", MM4, nullptr);
    MM46 = addCommand("MM46", "MM46", MM4, nullptr);
    MM4->addSeparator();
    MM48 = addCommand("MM48", "MM48", MM4, nullptr);
    MM48->setCheckable(true);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setFixedHeight(ToolBarHeight);
    ToolBar1->setContentsMargins(5, 0, 0, 0);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBar1->toggleViewAction()->setVisible(false);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    const auto addButton = [this](QAction *action) {
        ToolBar1->addAction(action);
        QWidget *button = ToolBar1->widgetForAction(action);
        button->setObjectName(action->objectName());
        button->setFixedSize(26, 26);
    };
    addButton(ToolButton6);
    addButton(ToolButton1);
    addButton(ToolButton2);
    ToolBar1->addSeparator()->setObjectName(QStringLiteral("ToolButton99"));
    addButton(ToolButton5);
    addButton(ToolButton7);
    addButton(ToolButton8);
    ToolBar1->addSeparator()->setObjectName(QStringLiteral("ToolButton98"));
    addButton(ToolButton9);
    addButton(ToolButton3);
    addButton(ToolButton4);

    connect(ToolButton6, &QAction::triggered, this, &TForm1::ToolButton6Click);
    connect(ToolButton1, &QAction::triggered, this, &TForm1::ToolButton1Click);
    connect(ToolButton2, &QAction::triggered, this, &TForm1::ToolButton2Click);
    connect(MM15, &QAction::triggered, this, &TForm1::MM15Click);
    connect(ToolButton9, &QAction::triggered, this, &TForm1::ToolButton9Click);
    connect(ToolButton4, &QAction::triggered, this, &TForm1::ToolButton4Click);
    connect(ToolButton5, &QAction::triggered, this, &TForm1::ToolButton5Click);
    connect(ToolButton7, &QAction::triggered, this, &TForm1::ToolButton7Click);
    connect(ToolButton8, &QAction::triggered, this, &TForm1::ToolButton8Click);
    connect(ToolButton3, &QAction::triggered, this, &TForm1::ToolButton3Click);
    connect(MM26, &QAction::triggered, this, &TForm1::MM26Click);
    connect(MM27, &QAction::triggered, this, &TForm1::MM27Click);
    // Undo and Redo are on while there is a step to take back or to make again.
    MM26->setEnabled(m_session->undoStack()->canUndo());
    MM27->setEnabled(m_session->undoStack()->canRedo());
    connect(m_session->undoStack(), &QUndoStack::canUndoChanged, MM26, &QAction::setEnabled);
    connect(m_session->undoStack(), &QUndoStack::canRedoChanged, MM27, &QAction::setEnabled);
    connect(MM17, &QAction::triggered, this, &TForm1::MM17Click);
    Recent = new RecentFiles(this);
    connect(Recent, &RecentFiles::changed, this, &TForm1::showRecentFiles);
    showRecentFiles();
    // A .def file dropped from a file manager opens.
    setAcceptDrops(true);
    // Back in the editor: has another program changed the file meanwhile? Not while a dialog
    // or menu of the editor's own is open; its command looks again before it saves.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && !QApplication::activeModalWidget()
            && !QApplication::activePopupWidget())
            checkFileOnDisk();
    });

    // The group box frames the table and keeps 16 pixels to every edge of the client area.
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    auto *centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(GroupMargin, GroupMargin, GroupMargin, GroupMargin);
    // The text panel goes under the group box; while it is hidden the group box has the
    // splitter's whole room.
    Splitter1 = new QSplitter(Qt::Vertical, central);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    centralLayout->addWidget(Splitter1);
    GroupBox1 = new QGroupBox(Splitter1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Splitter1->addWidget(GroupBox1);
    setCentralWidget(central);

    StringGrid1 = new QTableView(GroupBox1);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setModel(m_model);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    StringGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                 | QAbstractItemView::AnyKeyPressed);
    StringGrid1->setShowGrid(true);
    StringGrid1->setWordWrap(false);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->verticalHeader()->setDefaultSectionSize(RowHeight);
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The hidden ID column is 0 wide and the car number column 21: below the style's minimum.
    StringGrid1->horizontalHeader()->setMinimumSectionSize(0);
    StringGrid1->horizontalHeader()->setFixedHeight(RowHeight);
    StringGrid1->horizontalHeader()->setHighlightSections(false);
    StringGrid1->horizontalHeader()->setStretchLastSection(false);
    GroupBox1->installEventFilter(this);
    StringGrid1->installEventFilter(this);
    // An edit through the table's editor is a change of the document.

    StatusBar1 = statusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(StatusBarHeight);
    StatusBar1->setSizeGripEnabled(false);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);

    // Save and the document commands follow the document's state.
    connect(&document(), &document::DocumentState::modifiedChanged, this, &TForm1::showDocumentState);
    connect(&document(), &document::DocumentState::commandsChanged, this, &TForm1::showDocumentState);

    // No document yet: the table is empty and off with every document command.
    m_session->close();
    GroupBox1->setEnabled(false);
    StringGrid1->setEnabled(false);
    FormResize();
    Timer1->start();

    Editing = new editing::EditingController(*m_session, *this, *StringGrid1, *m_prompts);
    StatusBar1->addPermanentWidget(Editing->leftOutReport()->label());
    TextPanel1 = new editing::TextPanel(*Editing, *StringGrid1, Splitter1);
    TextPanel1->hide();
    Splitter1->addWidget(TextPanel1);
    Splitter1->setStretchFactor(0, 3);
    Splitter1->setStretchFactor(1, 1);
    connect(MM48, &QAction::toggled, this, &TForm1::MM48Click);
    Translation = new translation::TranslationController(*m_session, *this, *StringGrid1, *m_prompts);
    connect(MM41, &QAction::triggered, Translation, &translation::TranslationController::openReference);
    connect(MM42, &QAction::triggered, Translation, &translation::TranslationController::closeReference);
    connect(MM43, &QAction::triggered, Translation, &translation::TranslationController::nextUntranslated);
    connect(MM47, &QAction::triggered, Translation, &translation::TranslationController::previousUntranslated);
    connect(MM44, &QAction::triggered, Translation, &translation::TranslationController::addMissingEntries);
    TranslationFiles = new translation::TranslationFiles(*m_session, *this, *m_prompts);
    connect(MM45, &QAction::triggered, TranslationFiles, &translation::TranslationFiles::exportTranslation);
    connect(MM46, &QAction::triggered, TranslationFiles, &translation::TranslationFiles::importTranslation);
    // The reference column comes and goes with the reference file: it shares the text
    // column's width.
    connect(m_model, &QAbstractItemModel::columnsInserted, this, &TForm1::FormResize);
    connect(m_model, &QAbstractItemModel::columnsRemoved, this, &TForm1::FormResize);
    // The start language, picked from the system's, applied to the window and its parts; the
    // dialogs are made on first use and take the language then in force.
    applyLanguage();

    // 517 x 361 client pixels below the menu bar, which has its height once its captions
    // are set; until the frame is known (fitMinimumSize), never smaller than that.
    const QSize initial(ClientWidth, ClientHeight + MainMenu1->sizeHint().height());
    setMinimumSize(initial);
    resize(initial);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        move(desktop.center() - QPoint(initial.width() / 2, initial.height() / 2));
    }
}

TForm1::~TForm1() = default;

QAction *TForm1::addCommand(const char *name, const char *menuItemName, QMenu *menu,
                            const char *iconName)
{
    auto *action = new QAction(this);
    action->setObjectName(QString::fromLatin1(name));
    action->setProperty(MenuItemProperty, QString::fromLatin1(menuItemName));
    if (iconName)
        action->setIcon(QIcon(QStringLiteral(":/icons/%1.png").arg(QLatin1String(iconName))));
    action->setIconVisibleInMenu(false);
    menu->addAction(action);
    return action;
}

editing::TForm2 *TForm1::Form2()
{
    if (makeOnce(m_form2, this, *m_texts))
        Editing->attach(*m_form2);
    return m_form2;
}

editing::TForm3 *TForm1::Form3()
{
    if (makeOnce(m_form3, this, *m_texts))
        Editing->attach(*m_form3);
    return m_form3;
}

texts::TForm4 *TForm1::Form4()
{
    if (!m_form4) {
        // Made with the language in force selected. Its creation would apply that language
        // again before the dialog is known here; that changes nothing, so only the user's
        // choices apply.
        m_form4 = new texts::TForm4(texts::languageLcid(m_language), [this] {
            if (m_form4)
                applyLanguage();
        }, this);
        m_form4->applyTexts(*m_texts);
    }
    return m_form4;
}

about::TForm5 *TForm1::Form5()
{
    makeOnce(m_form5, this, *m_texts);
    return m_form5;
}

QAction *TForm1::menuItem(const QString &name) const
{
    const QList<QAction *> candidates = findChildren<QAction *>();
    for (QAction *action : candidates) {
        if (action->property(MenuItemProperty).toString() == name)
            return action;
    }
    return nullptr;
}

QToolButton *TForm1::toolButton(const QString &name) const
{
    return ToolBar1->findChild<QToolButton *>(name);
}

document::DocumentState &TForm1::document() const
{
    return m_session->state();
}

bool TForm1::isModified() const
{
    return m_session->isModified();
}

void TForm1::setModified(bool modified)
{
    m_session->setModified(modified);
}

void TForm1::showDocumentState()
{
    ToolButton2->setEnabled(isModified());
    const document::DocumentState::Commands &commands = document().commands();
    MM15->setEnabled(commands.saveAs);
    ToolButton5->setEnabled(commands.find);
    ToolButton7->setEnabled(commands.add);
    ToolButton8->setEnabled(commands.remove);
    MM42->setEnabled(commands.closeReference);
    MM43->setEnabled(commands.followReference);
    MM47->setEnabled(commands.followReference);
    MM44->setEnabled(commands.followReference);
    MM45->setEnabled(commands.exchange);
    MM46->setEnabled(commands.exchange);
    // Reload while a document read from its file is shown.
    MM17->setEnabled(commands.find && !m_session->CurrentFile().isEmpty());
}

void TForm1::showFileName()
{
    // The path as the platform writes it: backslashes on Windows.
    const QString shown = QDir::toNativeSeparators(m_session->CurrentFile());
    GroupBox1->setTitle(shown);
    GroupBox1->setAccessibleName(shown);
}

void TForm1::showRecentFiles()
{
    MM18->clear();
    const QStringList &files = Recent->files();
    for (int i = 0; i < files.size(); ++i) {
        // An ampersand in a name is shown, not taken for a mnemonic.
        const QString shown = QDir::toNativeSeparators(files[i]).replace(u'&', QStringLiteral("&&"));
        QAction *item = MM18->addAction(QStringLiteral("%1 %2").arg(i + 1).arg(shown));
        item->setObjectName(QStringLiteral("MM18_%1").arg(i + 1));
        const QString path = files[i];
        connect(item, &QAction::triggered, this, [this, path] { openRecentFile(path); });
    }
    MM18->setEnabled(!files.isEmpty());
}

void TForm1::applyLanguage()
{
    // The Options dialog's selection is the language once the dialog exists.
    if (m_form4)
        m_language = m_form4->language();
    m_texts = &texts::uiTexts(m_language);
    const texts::UiTexts &t = *m_texts;
    // Message box buttons and the file dialogs, also those created later, speak it too.
    m_qtTranslations.apply(m_language);

    setWindowTitle(t.mainCaption);
    setAccessibleName(t.mainCaption);
    QCoreApplication::setApplicationName(t.mainCaption);

    const auto caption = [](QMenu *menu, const QString &text) {
        menu->setTitle(text);
        menu->setAccessibleName(text);
    };
    caption(MM1, t.MM1);
    caption(MM2, t.MM2);
    caption(MM3, t.MM3);
    caption(MM4, t.MM4);
    caption(MM18, t.MM18);
    const auto command = [this](QAction *action, const QString &menuText, const QString &hint) {
        action->setText(menuText);
        action->setToolTip(hint);
        if (QWidget *button = ToolBar1->widgetForAction(action))
            button->setAccessibleName(hint);
    };
    command(ToolButton6, t.MM16, t.ToolButton6);
    command(ToolButton1, t.MM11, t.ToolButton1);
    command(ToolButton2, t.MM12, t.ToolButton2);
    command(MM15, t.MM15, t.MM15);
    command(ToolButton9, t.MM13, t.ToolButton9);
    command(ToolButton4, t.MM14, t.ToolButton4);
    command(MM17, t.MM17, t.MM17);
    command(ToolButton5, t.MM23, t.ToolButton5);
    command(ToolButton7, t.MM24, t.ToolButton7);
    command(ToolButton8, t.MM25, t.ToolButton8);
    command(MM26, t.MM26, t.MM26);
    command(MM27, t.MM27, t.MM27);
    command(ToolButton3, t.MM31, t.ToolButton3);
    command(MM41, t.MM41, t.MM41);
    command(MM42, t.MM42, t.MM42);
    command(MM43, t.MM43, t.MM43);
    command(MM47, t.MM47, t.MM47);
    command(MM44, t.MM44, t.MM44);
    command(MM45, t.MM45, t.MM45);
    command(MM46, t.MM46, t.MM46);
    command(MM48, t.MM48, t.MM48);

    const QStringList fileFilters = t.qtFileFilter.split(QStringLiteral(";;"));
    m_openDialog.setTexts(t.OpenDialog1Title, fileFilters);
    m_saveDialog.setTexts(t.SaveDialog1Title, fileFilters);

    m_model->setHeaderTexts(t.TextNumberHeader, t.TextIdHeader, t.TextTextHeader);

    if (m_form2)
        m_form2->applyTexts(t);
    if (m_form3)
        m_form3->applyTexts(t);
    if (m_form5)
        m_form5->applyTexts(t);
    if (m_form4)
        m_form4->applyTexts(t);
    if (Editing)
        Editing->applyTexts(t);
    if (TextPanel1)
        TextPanel1->applyTexts(t);
    if (Translation)
        Translation->applyTexts(t);
    if (TranslationFiles)
        TranslationFiles->applyTexts(t);

    m_textInvalidFile = t.TextInvalidFile(m_session->DisplayName());
}

void TForm1::Timer1Timer()
{
    StatusBar1->showMessage(texts::clockText(QDateTime::currentDateTime(), m_language));
}

void TForm1::FormResize()
{
    if (m_model->columnCount() < 3 || !document().FileKind)
        return;
    const int fixedColumns = StringGrid1->columnWidth(EntryTableModel::NumberColumn)
                             + StringGrid1->columnWidth(EntryTableModel::IdColumn);
    const int rest = StringGrid1->width() - fixedColumns - BorderAndScrollBar;
    if (!m_model->showsReference()) {
        StringGrid1->setColumnWidth(EntryTableModel::TextColumn, rest);
        return;
    }
    // With a reference file the text and the reference column share the rest in halves.
    StringGrid1->setColumnWidth(EntryTableModel::TextColumn, rest - rest / 2);
    StringGrid1->setColumnWidth(EntryTableModel::ReferenceColumn, rest / 2);
}

void TForm1::MM48Click(bool shown)
{
    if (shown == !TextPanel1->isHidden())
        return;
    TextPanel1->setVisible(shown);
    if (shown) {
        // A third of the room for the panel, at least a few lines of its text.
        const int room = Splitter1->height() - Splitter1->handleWidth();
        const int panel = std::max(room / 3, TextPanel1->minimumSizeHint().height());
        Splitter1->setSizes({room - panel, panel});
    }
}

void TForm1::fitMinimumSize()
{
    // The outer size never goes below MinimumOuterSize. The frame is only known once the
    // platform has decorated the window; until then the opening size stays the minimum.
    const QSize frame = frameGeometry().size() - size();
    if (frame.width() <= 0 && frame.height() <= 0)
        return;
    setMinimumSize((MinimumOuterSize - frame).expandedTo(QSize(0, 0)));
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    fitMinimumSize();
}

void TForm1::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    // Some platforms decorate the window after showing it and place it anew.
    if (isVisible())
        fitMinimumSize();
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == GroupBox1)
            StringGrid1->setGeometry(GroupBox1->rect().marginsRemoved(TableMargins));
        else if (watched == StringGrid1)
            FormResize();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::layoutTable()
{
    const bool text = m_model->layout() == EntryTableModel::Layout::Text;
    StringGrid1->setColumnHidden(EntryTableModel::IdColumn, !text);
    // A font wider than the one the widths were drawn for widens the number and ID columns
    // until the widest number and an eight-digit ID fit: 30, 55 (106 in all) and 21, 0 (42)
    // otherwise.
    const QFontMetrics metrics(StringGrid1->font());
    // The item's text margins on both sides, the grid line and one pixel for rounding.
    const int padding =
        2 * (StringGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, StringGrid1) + 1) + 2;
    const auto fitting = [&](int width, const char *widest) {
        return std::max(width, metrics.horizontalAdvance(QLatin1String(widest)) + padding);
    };
    StringGrid1->setColumnWidth(EntryTableModel::NumberColumn,
                                text ? fitting(TextNumberWidth, "9999") : fitting(CarNumberWidth, "99"));
    StringGrid1->setColumnWidth(EntryTableModel::IdColumn, text ? fitting(TextIdWidth, "99999999") : 0);
    FormResize();
    // The current cell is the first one outside the fixed columns.
    const int column = text ? EntryTableModel::IdColumn : EntryTableModel::TextColumn;
    StringGrid1->setCurrentIndex(m_model->index(0, column));
}

TForm1::PromptAnswer TForm1::unsavedChangesPrompt()
{
    if (!isModified())
        return PromptAnswer::NotAsked;
    applyLanguage();
    switch (m_prompts->message(this, QMessageBox::Question, m_texts->TextSaveCaption,
                               m_texts->TextSaveChanges,
                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    default:
        return PromptAnswer::Cancel;
    }
}

bool TForm1::unsavedChangesAllowGoingOn()
{
    switch (unsavedChangesPrompt()) {
    case PromptAnswer::NotAsked:
    case PromptAnswer::No:
        return true;
    case PromptAnswer::Yes:
        // A save that failed or whose Save as dialog was cancelled keeps the document:
        // going on would throw the unsaved changes away.
        return ToolButton2Click();
    case PromptAnswer::Cancel:
        break;
    }
    return false;
}

void TForm1::showError(const QString &caption, const QString &text)
{
    m_prompts->message(this, QMessageBox::Critical, caption, text, QMessageBox::Ok);
}

void TForm1::ToolButton6Click()
{
    finishEditing();
    if (!unsavedChangesAllowGoingOn())
        return;
    m_session->newDocument();
    layoutTable();
    GroupBox1->setEnabled(true);
    GroupBox1->setTitle(QString());
    GroupBox1->setAccessibleName(QString());
    StringGrid1->setEnabled(true);
    StringGrid1->setFocus();
    document().announceReplaced();
}

void TForm1::ToolButton1Click()
{
    finishEditing();
    const QString chosen = m_prompts->chooseFile(*OpenDialog1());
    if (chosen.isEmpty())
        return;
    openFile(chosen);
}

bool TForm1::openFile(const QString &path)
{
    finishEditing();
    if (!unsavedChangesAllowGoingOn())
        return false;
    // A name given relative to the working folder is kept as the full path it stands for.
    const QString chosen = QFileInfo(path).absoluteFilePath();

    GroupBox1->setEnabled(false);
    StringGrid1->setEnabled(false);
    QString error;
    switch (m_session->open(chosen, toFilePath(chosen), &error)) {
    case document::DocumentSession::OpenOutcome::Unreadable:
        // Not the reader's failure: reported as the error it is, the window stays as it is now.
        showDocumentState();
        showError(QCoreApplication::applicationName(), error);
        return false;
    case document::DocumentSession::OpenOutcome::Invalid:
        applyLanguage();
        GroupBox1->setTitle(QString());
        GroupBox1->setAccessibleName(QString());
        showDocumentState();
        showError(m_texts->TextError, m_textInvalidFile);
        return false;
    case document::DocumentSession::OpenOutcome::Opened:
        break;
    }
    Recent->add(chosen);
    showOpenedDocument();
    return true;
}

void TForm1::openRecentFile(const QString &path)
{
    finishEditing();
    // Only "no such file" and "not a folder" say that the file is gone; any other failure is
    // the open's to report.
    if (formats::lookAtTarget(toFilePath(path)).isAbsent()) {
        Recent->remove(path);
        m_prompts->message(this, QMessageBox::Warning, m_texts->MM18,
                           m_texts->TextRecentMissing.arg(QFileInfo(path).fileName()), QMessageBox::Ok);
        return;
    }
    openFile(path);
}

void TForm1::MM17Click()
{
    finishEditing();
    if (m_session->CurrentFile().isEmpty())
        return;
    if (isModified()
        && m_prompts->choice(this, QMessageBox::Question, m_texts->MM17, m_texts->TextReloadQuestion,
                             {{QMessageBox::Yes, m_texts->TextReloadButton}, {QMessageBox::Cancel, QString()}})
               != QMessageBox::Yes)
        return;
    reloadDocument();
}

bool TForm1::reloadDocument()
{
    const QModelIndex current = StringGrid1->currentIndex();
    const int row = current.row();
    const int column = current.column();
    QString error;
    switch (m_session->reload(&error)) {
    case document::DocumentSession::OpenOutcome::Unreadable:
        showError(QCoreApplication::applicationName(), error);
        return false;
    case document::DocumentSession::OpenOutcome::Invalid:
        // The document stays; the message names its file.
        applyLanguage();
        showError(m_texts->TextError, m_textInvalidFile);
        return false;
    case document::DocumentSession::OpenOutcome::Opened:
        break;
    }
    showOpenedDocument();
    // The user stays at the row and column they were at, as far as the file still reaches.
    if (row >= 0 && row < m_model->rowCount() && column >= 0 && column < m_model->columnCount()
        && !StringGrid1->isColumnHidden(column))
        StringGrid1->setCurrentIndex(m_model->index(row, column));
    return true;
}

bool TForm1::checkFileOnDisk()
{
    if (m_checkingDisk || m_session->CurrentFile().isEmpty())
        return true;
    const QScopedValueRollback<bool> checking(m_checkingDisk, true);
    const QString name = QFileInfo(m_session->CurrentFile()).fileName();
    switch (m_session->lookAtDisk()) {
    case document::DocumentSession::DiskState::Same:
    case document::DocumentSession::DiskState::Unknown:
        return true;
    case document::DocumentSession::DiskState::Deleted:
        // Kept, and so unsaved: the next save writes the file anew.
        m_session->keepOverDisk();
        m_prompts->message(this, QMessageBox::Warning, m_texts->TextDiskCaption,
                           m_texts->TextDiskDeleted.arg(name), QMessageBox::Ok);
        return true;
    case document::DocumentSession::DiskState::Changed:
        break;
    }
    finishEditing();
    const QMessageBox::StandardButton answer =
        m_prompts->choice(this, QMessageBox::Question, m_texts->TextDiskCaption, m_texts->diskChanged(name),
                          {{QMessageBox::Yes, m_texts->TextReloadButton}, {QMessageBox::No, m_texts->TextKeepButton}});
    // Asked once: after Keep, or a reload that failed and so kept the document, the next save
    // writes over the file as it is now.
    if (answer != QMessageBox::Yes || !reloadDocument()) {
        m_session->keepOverDisk();
        return true;
    }
    return false;
}

void TForm1::dragEnterEvent(QDragEnterEvent *event)
{
    if (droppedFile(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent *event)
{
    const QString file = droppedFile(event->mimeData());
    if (file.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Opened once the drop has ended: the file manager waits for it, and the open may ask.
    QTimer::singleShot(0, this, [this, file] { openFile(file); });
}

void TForm1::showOpenedDocument()
{
    layoutTable();
    GroupBox1->setEnabled(true);
    showFileName();
    StringGrid1->setEnabled(true);
    StringGrid1->setFocus();
    showDocumentState();
    document().announceReplaced();
}

bool TForm1::ToolButton2Click()
{
    finishEditing();
    if (m_session->CurrentFile().isEmpty())
        return MM15Click();
    // Another program's change is written over only when the user keeps the document over it.
    if (!checkFileOnDisk())
        return false;
    switch (m_session->save()) {
    case document::DocumentSession::SaveOutcome::Saved:
        showLeftBehind();
        return true;
    case document::DocumentSession::SaveOutcome::ChangedOnDisk:
        // Changed again at the last moment: nothing was written, the document stays unsaved.
        showError(m_texts->TextError, m_texts->TextFileChanged);
        return false;
    case document::DocumentSession::SaveOutcome::Failed:
        break;
    }
    showError(m_texts->TextError, m_texts->TextSaveError);
    return false;
}

bool TForm1::MM15Click()
{
    finishEditing();
    const QString chosen = m_prompts->chooseFile(*SaveDialog1());
    if (chosen.isEmpty())
        return false;
    if (!m_session->saveAs(chosen, toFilePath(chosen))) {
        showError(m_texts->TextError, m_texts->TextSaveError);
        return false;
    }
    showFileName();
    Recent->add(m_session->CurrentFile());
    showDocumentState();
    showLeftBehind();
    return true;
}

void TForm1::showLeftBehind()
{
    // Saved, but a backup copy stayed beside the file: the user is told which and why.
    for (const formats::LeftBehind &left : m_session->leftBehind())
        m_prompts->message(this, QMessageBox::Warning, m_texts->TextSaveCaption,
                           m_texts->backupLeft(widgets::shownPath(left.path), QString::fromStdString(left.reason)),
                           QMessageBox::Ok);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    finishEditing();
    if (!isModified()) {
        event->accept();
        return;
    }
    switch (unsavedChangesPrompt()) {
    case PromptAnswer::Yes:
        // The window only closes when the changes were written.
        if (ToolButton2Click())
            event->accept();
        else
            event->ignore();
        break;
    case PromptAnswer::NotAsked:
    case PromptAnswer::No:
        event->accept();
        break;
    case PromptAnswer::Cancel:
        event->ignore();
        break;
    }
}

void TForm1::finishEditing()
{
    if (Editing)
        Editing->finishEditing();
}

void TForm1::ToolButton4Click()
{
    close();
}

void TForm1::showDialog(QWidget *dialog, bool recentre)
{
    const bool firstShow = !dialog->property(ShownOnceProperty).toBool();
    if (firstShow || (recentre && dialog->isVisible())) {
        const QScreen *screen = this->screen();
        const QRect desktop = screen ? screen->availableVirtualGeometry() : QRect();
        // Before its first show a dialog has no frame yet: take the main window's frame
        // margins for its own, as both get the same decoration.
        const QSize outer = dialog->isVisible()
                                ? dialog->frameGeometry().size()
                                : dialog->size() + (frameGeometry().size() - size());
        dialog->move(centredOn(frameGeometry(), outer, desktop));
    }
    dialog->setProperty(ShownOnceProperty, true);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void TForm1::ToolButton5Click()
{
    showDialog(Form2(), true);
}

void TForm1::ToolButton7Click()
{
    showDialog(Form3(), true);
}

void TForm1::ToolButton8Click()
{
    Editing->deleteCurrentEntry();
}

void TForm1::MM26Click()
{
    // The open cell edit is a change of its own: it is taken in first, then taken back.
    finishEditing();
    m_session->undoStack()->undo();
}

void TForm1::MM27Click()
{
    finishEditing();
    m_session->undoStack()->redo();
}

void TForm1::ToolButton9Click()
{
    showDialog(Form4(), true);
}

void TForm1::ToolButton3Click()
{
    showDialog(Form5(), false);
}

} // namespace tavro::app
