#include "ScriptedPrompts.h"

#include "app/MainWindow.h"
#include "texts/OptionsDialog.h"
#include "texts/QtTranslations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <memory>

using tavro::app::TForm1;
using tavro::texts::Language;
using tavro::texts::QtTranslations;

namespace {

/// The texts of a message box: its text, then its buttons' texts from left to right.
QStringList boxTexts(const QMessageBox *box)
{
    QStringList texts{box->text()};
    QList<QAbstractButton *> buttons = box->buttons();
    std::sort(buttons.begin(), buttons.end(),
              [](const QAbstractButton *a, const QAbstractButton *b) { return a->x() < b->x(); });
    for (const QAbstractButton *button : buttons)
        texts << button->text();
    return texts;
}

/// Runs show, which opens a modal message box, and answers the box with the button whose role
/// is answer once it shows; returns the box's texts (boxTexts), empty when none came.
QStringList answerNextBox(const std::function<void()> &show, QMessageBox::StandardButton answer)
{
    QStringList seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        seen = boxTexts(box);
        box->button(answer)->click();
    });
    poll.start();
    QTimer::singleShot(5000, &poll, &QTimer::stop);
    show();
    return seen;
}

QString childText(const QWidget *parent, const char *name)
{
    if (const auto *label = parent->findChild<QLabel *>(QLatin1String(name)))
        return label->text();
    return QStringLiteral("<no %1>").arg(QLatin1String(name));
}

/// The file name label, the accept button and the cancel button of a Qt file dialog.
QStringList fileDialogTexts(const QFileDialog *dialog)
{
    const auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    if (!buttons)
        return {QStringLiteral("<no buttons>")};
    const QPushButton *accept = buttons->button(dialog->acceptMode() == QFileDialog::AcceptOpen
                                                    ? QDialogButtonBox::Open
                                                    : QDialogButtonBox::Save);
    const QPushButton *cancel = buttons->button(QDialogButtonBox::Cancel);
    // Whether Qt keeps the mnemonic marks depends on the dialog's state; the words count.
    QStringList texts{childText(dialog, "fileNameLabel"), accept ? accept->text() : QString(),
                      cancel ? cancel->text() : QString()};
    return texts.replaceInStrings(QStringLiteral("&"), QString());
}

/// Names of the files the dialog lists in its folder.
QStringList listedFiles(const QFileDialog *dialog)
{
    const auto *list = dialog->findChild<QListView *>(QStringLiteral("listView"));
    if (!list || !list->model())
        return {QStringLiteral("<no list>")};
    const QAbstractItemModel *model = list->model();
    QStringList names;
    for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
        // A filter may hide the files it does not take or only disable them.
        const QModelIndex file = model->index(row, 0, list->rootIndex());
        if (file.flags() & Qt::ItemIsEnabled)
            names << file.data().toString();
    }
    names.sort();
    return names;
}

} // namespace

class tst_QtTexts : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        window = std::make_unique<TForm1>(1033, &prompts);
    }
    void cleanup()
    {
        window.reset();
    }

    void unsavedChangesPromptSpeaksTheLanguage_data();
    void unsavedChangesPromptSpeaksTheLanguage();
    void fileDialogsSpeakTheLanguage_data();
    void fileDialogsSpeakTheLanguage();
    void overwriteQuestionSpeaksTheLanguage_data();
    void overwriteQuestionSpeaksTheLanguage();
    void missingTranslationLeavesEnglish();
    void fileListFollowsTheLanguage_data();
    void fileListFollowsTheLanguage();
    void allFilesListsNamesWithoutADot_data();
    void allFilesListsNamesWithoutADot();

private:
    tavro::test::ScriptedPrompts prompts;
    std::unique_ptr<TForm1> window;
    // One folder for the whole run: a file dialog starts in the last folder any of them
    // visited, and Qt's dialog lists nothing more once that folder is gone.
    QTemporaryDir folder;
};

namespace {

void addLanguageColumn()
{
    QTest::addColumn<Language>("language");
}

} // namespace

void tst_QtTexts::unsavedChangesPromptSpeaksTheLanguage_data()
{
    addLanguageColumn();
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("German") << Language::German
                            << QStringList{QStringLiteral("Möchten Sie die Änderungen speichern?"), "&Ja",
                                           "&Nein", "Abbrechen"};
    QTest::newRow("English") << Language::English
                             << QStringList{"Do you want to save the changes?", "&Yes", "&No", "Cancel"};
    QTest::newRow("French") << Language::French
                            << QStringList{QStringLiteral("Voulez-vous enregistrer les changements\u00a0?"),
                                           "&Oui", "&Non", "Annuler"};
}

void tst_QtTexts::unsavedChangesPromptSpeaksTheLanguage()
{
    QFETCH(Language, language);
    QFETCH(QStringList, expected);
    // The real message boxes, switched from another language first.
    window = std::make_unique<TForm1>(language == Language::German ? 1036 : 1031);
    window->Form4()->setLanguage(language);
    window->ToolButton6Click(); // New: modified from the start
    QVERIFY(window->isModified());

    const QStringList seen = answerNextBox([this] { window->ToolButton6Click(); }, QMessageBox::Cancel);
    QCOMPARE(seen.mid(0, 1), expected.mid(0, 1));
    // The button order is the platform's; the texts are the language's.
    QStringList buttons = seen.mid(1);
    QStringList expectedButtons = expected.mid(1);
    buttons.sort();
    expectedButtons.sort();
    QCOMPARE(buttons, expectedButtons);
    window->setModified(false);
}

void tst_QtTexts::fileDialogsSpeakTheLanguage_data()
{
    addLanguageColumn();
    QTest::addColumn<QStringList>("open");
    QTest::addColumn<QStringList>("save");
    QTest::newRow("German") << Language::German
                            << QStringList{"Dateiname:", QStringLiteral("Öffnen"), "Abbrechen"}
                            << QStringList{"Dateiname:", "Speichern", "Abbrechen"};
    QTest::newRow("English") << Language::English << QStringList{"File name:", "Open", "Cancel"}
                             << QStringList{"File name:", "Save", "Cancel"};
    QTest::newRow("French") << Language::French << QStringList{"Nom de fichier :", "Ouvrir", "Annuler"}
                            << QStringList{"Nom de fichier :", "Enregistrer", "Annuler"};
}

void tst_QtTexts::fileDialogsSpeakTheLanguage()
{
    QFETCH(Language, language);
    QFETCH(QStringList, open);
    QFETCH(QStringList, save);
    window->Form4()->setLanguage(language == Language::German ? Language::French : Language::German);
    window->Form4()->setLanguage(language);
    QFileDialog *dialogs[] = {window->OpenDialog1(), window->SaveDialog1()};
    for (QFileDialog *dialog : dialogs) {
#ifdef Q_OS_WIN
        // Windows users get Windows' own dialog, in Windows' language; Qt's dialog, whose
        // texts are checked here, is what stands in for it where Windows' is not at hand.
        QVERIFY(!dialog->testOption(QFileDialog::DontUseNativeDialog));
        dialog->setOption(QFileDialog::DontUseNativeDialog);
#else
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
#endif
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
    }
    // The switch reaches open dialogs through Qt's language change events.
    QTRY_COMPARE(fileDialogTexts(window->OpenDialog1()), open);
    QTRY_COMPARE(fileDialogTexts(window->SaveDialog1()), save);
    for (QFileDialog *dialog : dialogs)
        dialog->hide();

    // A dialog created after the switch speaks the language from the start.
    QFileDialog later(window.get());
    later.setOption(QFileDialog::DontUseNativeDialog);
    later.setAcceptMode(QFileDialog::AcceptSave);
    QCOMPARE(fileDialogTexts(&later), save);
}

void tst_QtTexts::overwriteQuestionSpeaksTheLanguage_data()
{
    addLanguageColumn();
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("German") << Language::German
                            << QStringList{QStringLiteral("Die Datei x.def existiert bereits.\nSoll sie überschrieben werden?"),
                                           "&Ja", "&Nein"};
    QTest::newRow("English") << Language::English
                             << QStringList{"x.def already exists.\nDo you want to replace it?", "&Yes", "&No"};
    QTest::newRow("French") << Language::French
                            << QStringList{QStringLiteral("Le fichier x.def existe déjà\nVoulez-vous l'écraser ?"),
                                           "&Oui", "&Non"};
}

void tst_QtTexts::overwriteQuestionSpeaksTheLanguage()
{
    QFETCH(Language, language);
    QFETCH(QStringList, expected);
    QFile existing(folder.filePath(QStringLiteral("x.def")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();

    window->Form4()->setLanguage(language);
    QFileDialog *dialog = window->SaveDialog1();
    dialog->setDirectory(folder.path());
    dialog->selectFile(QStringLiteral("x.def"));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QStringList seen = answerNextBox([dialog] { static_cast<QDialog *>(dialog)->accept(); }, QMessageBox::No);
    QVERIFY(!seen.isEmpty());
    QCOMPARE(seen.takeFirst(), expected.takeFirst());
    seen.sort();
    expected.sort();
    QCOMPARE(seen, expected);
    // No keeps the dialog open and the file untouched.
    QVERIFY(dialog->isVisible());
    dialog->hide();
}

namespace {

/// The texts of the detail view's row for a name: name, size, type, date.
QStringList rowTexts(const QFileDialog *dialog, const QString &name)
{
    const auto *list = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!list || !list->model())
        return {QStringLiteral("<no list>")};
    const QAbstractItemModel *model = list->model();
    for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
        if (model->index(row, 0, list->rootIndex()).data().toString() != name)
            continue;
        QStringList texts;
        for (int column = 0; column < model->columnCount(list->rootIndex()); ++column)
            texts << model->index(row, column, list->rootIndex()).data().toString();
        return texts;
    }
    return {QStringLiteral("<no %1>").arg(name)};
}

/// Shows the dialog in folder, in the detail view, until it lists name; returns its row.
QStringList listedRow(QFileDialog *dialog, const QString &folder, const QString &name)
{
    dialog->setViewMode(QFileDialog::Detail);
    dialog->setDirectory(folder);
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog))
        return {QStringLiteral("<not shown>")};
    QTest::qWaitFor([&] { return !rowTexts(dialog, name).value(0).startsWith(QLatin1Char('<')); }, 5000);
    const QStringList texts = rowTexts(dialog, name);
    dialog->hide();
    return texts;
}

} // namespace

void tst_QtTexts::fileListFollowsTheLanguage_data()
{
    QTest::addColumn<Language>("from");
    QTest::addColumn<Language>("to");
    QTest::newRow("German to French") << Language::German << Language::French;
    QTest::newRow("French to English") << Language::French << Language::English;
    QTest::newRow("English to German") << Language::English << Language::German;
}

void tst_QtTexts::fileListFollowsTheLanguage()
{
    QFETCH(Language, from);
    QFETCH(Language, to);
    QDir(folder.path()).removeRecursively();
    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("sub"))));
    QFile file(folder.filePath(QStringLiteral("textdb_de.def")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(QByteArray(2048, 'x')) == 2048);
    QVERIFY(file.flush());
    const QDateTime modified(QDate(2008, 7, 5), QTime(14, 30));
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();

    // Listed once in the first language, so that Qt has made its texts then.
    window->Form4()->setLanguage(from);
    QVERIFY(!listedRow(window->OpenDialog1(), folder.path(), QStringLiteral("textdb_de.def")).isEmpty());
    window->Form4()->setLanguage(to);
    for (QFileDialog *dialog : {window->OpenDialog1(), window->SaveDialog1()}) {
        const QStringList file = listedRow(dialog, folder.path(), QStringLiteral("textdb_de.def"));
        const QStringList sub = listedRow(dialog, folder.path(), QStringLiteral("sub"));
        QCOMPARE(file.size(), 4);
        // Size and date in the language's locale, not the system's; the kinds in Qt's words
        // for the language, as a dialog made now has them.
        const QLocale locale = tavro::texts::languageLocale(to);
        QCOMPARE(file[1], locale.formattedDataSize(2048));
        QCOMPARE(file[3], locale.toString(modified, QLocale::ShortFormat));
        const QFileIconProvider kinds;
        QCOMPARE(file[2], kinds.type(QFileInfo(folder.filePath(QStringLiteral("textdb_de.def")))));
        QCOMPARE(sub.value(2), kinds.type(QFileInfo(folder.filePath(QStringLiteral("sub")))));
    }
}

void tst_QtTexts::missingTranslationLeavesEnglish()
{
    // A folder without Qt's translation files: Qt's texts stay English, without a warning.
    QTemporaryDir empty;
    QtTranslations translations(empty.path());
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    for (const Language language : {Language::German, Language::French, Language::English}) {
        QVERIFY(!translations.apply(language));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
    }

    // The real folder has them; English needs none.
    QtTranslations real;
    QVERIFY(real.apply(Language::German));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
    QVERIFY(real.apply(Language::French));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Oui"));
    QVERIFY(!real.apply(Language::English));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
}

void tst_QtTexts::allFilesListsNamesWithoutADot_data()
{
    addLanguageColumn();
    QTest::addColumn<QStringList>("shownFilters");
    QTest::newRow("German") << Language::German
                            << QStringList{"Tavro Text-Dateien (*.def)", "Alle Dateien (*.*)"};
    QTest::newRow("English") << Language::English << QStringList{"Tavro text files (*.def)", "All files (*.*)"};
    QTest::newRow("French") << Language::French
                            << QStringList{"Fichiers textes de Tavro (*.def)", "Tous les fichiers (*.*)"};
}

void tst_QtTexts::allFilesListsNamesWithoutADot()
{
    QFETCH(Language, language);
    QFETCH(QStringList, shownFilters);
    QDir(folder.path()).removeRecursively();
    QVERIFY(QDir().mkpath(folder.path()));
    for (const char *name : {"textdb_en.def", "carindex", "notes.txt"}) {
        QFile file(folder.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    window->Form4()->setLanguage(language);
    for (QFileDialog *dialog : {window->OpenDialog1(), window->SaveDialog1()}) {
        const auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        QStringList shown;
        for (int i = 0; i < types->count(); ++i)
            shown << types->itemText(i);
        QCOMPARE(shown, shownFilters);

        dialog->setDirectory(folder.path());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        dialog->selectNameFilter(dialog->nameFilters().at(0));
        QTRY_COMPARE(listedFiles(dialog), QStringList{"textdb_en.def"});
        dialog->selectNameFilter(dialog->nameFilters().at(1));
        QTRY_COMPARE(listedFiles(dialog), (QStringList{"carindex", "notes.txt", "textdb_en.def"}));
        dialog->hide();
    }
}

QTEST_MAIN(tst_QtTexts)
#include "tst_QtTexts.moc"
