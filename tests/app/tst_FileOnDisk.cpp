#include "ScriptedWindow.h"

#include "app/MainWindow.h"
#include "document/DocumentSession.h"
#include "document/EntryTableModel.h"
#include "formats/SystemCallFaults.h"
#include "formats/TextDatabase.h"
#include "widgets/FilePath.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>

using tavro::app::TForm1;
using tavro::formats::Document;
using tavro::test::AskedMessage;
using tavro::test::ScriptedPrompts;
using tavro::test::textDocument;

namespace {

// The document the editor opened, with its first text edited.
Document editedDocument()
{
    Document document;
    document.append(10, "Edited");
    document.append(20, "Editor 2");
    document.append(30, "Editor 3");
    return document;
}

// The texts of the three languages, by the system language identifier that starts each.
struct Expected
{
    int langId;
    const char16_t *caption, *changed, *deleted, *whileSaving, *reload, *keep;
};

const Expected expected[] = {
    {1031, u"Datei geändert",
     u"textdb.def wurde außerhalb des Editors geändert.\n\n"
     u"Neu laden: Die Datei wird neu gelesen, die ungespeicherten Änderungen des Dokuments gehen verloren.\n"
     u"Behalten: Das Dokument bleibt, wie es ist; das nächste Speichern überschreibt die Änderung von außen.",
     u"textdb.def wurde außerhalb des Editors gelöscht oder umbenannt. Das Dokument bleibt offen; das nächste "
     u"Speichern schreibt die Datei neu.",
     u"Die Datei wurde inzwischen von einem anderen Programm geändert und nicht überschrieben!",
     u"Neu laden", u"Behalten"},
    {1033, u"File changed",
     u"textdb.def was changed outside the editor.\n\n"
     u"Reload: the file is read again, and the document's unsaved changes are lost.\n"
     u"Keep: the document stays as it is; the next save writes over the outside change.",
     u"textdb.def was deleted or renamed outside the editor. The document stays open; the next save writes the "
     u"file anew.",
     u"The file was changed on disk by another program meanwhile and was not overwritten!",
     u"Reload", u"Keep"},
    {1036, u"Fichier modifié",
     u"textdb.def a été modifié en dehors de l'éditeur.\n\n"
     u"Recharger : le fichier est relu, et les modifications non enregistrées du document sont perdues.\n"
     u"Conserver : le document reste tel quel ; le prochain enregistrement écrase la modification extérieure.",
     u"textdb.def a été supprimé ou renommé en dehors de l'éditeur. Le document reste ouvert ; le prochain "
     u"enregistrement recrée le fichier.",
     u"Le fichier a été modifié sur le disque par un autre programme entre-temps et n'a pas été écrasé !",
     u"Recharger", u"Conserver"},
};

void languages()
{
    QTest::addColumn<int>("language");
    QTest::newRow("de") << 0;
    QTest::newRow("en") << 1;
    QTest::newRow("fr") << 2;
}

} // namespace

// The open file changed by another program: asked about once per change when the editor
// becomes active again and before a save, Reload or Keep; a file gone said so; the save's own
// last look refuses a change that came after.
class FileOnDiskTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<TForm1> window;
    QString file;
    const Expected *texts = nullptr;

    // The window in the row's language with textdb.def (3 entries "Editor 1"...) open, or a
    // link of that name to the file target.def.
    void start(bool throughLink = false)
    {
        QFETCH(int, language);
        texts = &expected[language];
        QVERIFY(tavro::test::showWindow(window, prompts, texts->langId));
        const QString opened = dir->filePath(QStringLiteral("textdb.def"));
        file = throughLink ? dir->filePath(QStringLiteral("target.def")) : opened;
        write(3, "Editor ");
        if (throughLink)
            QVERIFY(QFile::link(QStringLiteral("target.def"), opened));
        prompts->files << opened;
        window->ToolButton1->trigger();
        QCOMPARE(window->model()->entryCount(), 3);
    }
    // The other program: writes the file anew in place.
    void write(int entries, const std::string &prefix)
    {
        tavro::test::writeTextDatabase(file, entries, prefix);
    }
    // An edit the user can undo.
    void edit()
    {
        window->model()->setText(0, "Edited");
        window->session().undoStack()->push(new QUndoCommand(QStringLiteral("edit")));
        QVERIFY(window->isModified());
    }
    // The user comes back to the editor from another program.
    void activate()
    {
        emit static_cast<QGuiApplication *>(QCoreApplication::instance())
            ->applicationStateChanged(Qt::ApplicationActive);
    }
    QString firstText() const { return QString::fromStdString(window->model()->entry(0).text); }
    QByteArray onDisk() const
    {
        QFile read(file);
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    }
    // The bytes of the document as the editor writes it.
    QByteArray saved(const Document &document) const
    {
        const QString other = dir->filePath(QStringLiteral("expected.def"));
        tavro::formats::savetext(tavro::widgets::toFilePath(other), document);
        QFile read(other);
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    }
    void expectChangedBox(const AskedMessage &box) const
    {
        QCOMPARE(box.icon, QMessageBox::Question);
        QCOMPARE(box.caption, QString::fromUtf16(texts->caption));
        QCOMPARE(box.text, QString::fromUtf16(texts->changed));
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.buttonTexts, (QStringList{QString::fromUtf16(texts->reload), QString::fromUtf16(texts->keep)}));
    }

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
    }
    void cleanup()
    {
        QCOMPARE(tavro::test::closeWindow(window, prompts), 0);
    }

    // Nothing changed, or only the editor's own save: nothing asked.
    void unchangedFileAsksNothing_data() { languages(); }
    void unchangedFileAsksNothing()
    {
        start();
        activate();
        edit();
        QVERIFY(window->ToolButton2Click());
        activate();
        QVERIFY(prompts->messages.isEmpty());
        QCOMPARE(onDisk(), saved(editedDocument()));
    }

    // Replaced by a new file, or one byte written in place (same size, same file: only the
    // modification time tells).
    void reloadReadsTheOutsideChange_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<bool>("byCp");
        QTest::newRow("de replaced") << 0 << false << false;
        QTest::newRow("en replaced") << 1 << false << false;
        QTest::newRow("fr replaced") << 2 << false << false;
        QTest::newRow("en in place") << 1 << true << false;
#ifdef Q_OS_UNIX
        QTest::newRow("en rewritten by cp") << 1 << false << true;
#endif
    }
    void reloadReadsTheOutsideChange()
    {
        QFETCH(bool, inPlace);
        QFETCH(bool, byCp);
        start();
        edit();
        if (byCp) {
            // Another program writes the same file anew: cp truncates it and writes into it.
            const QString other = dir->filePath(QStringLiteral("other.def"));
            tavro::test::writeTextDatabase(other, 5, "Outside ");
            QCOMPARE(QProcess::execute(QStringLiteral("cp"), {other, file}), 0);
        } else if (inPlace) {
            // Later than the open by more than the file system's clock step.
            QTest::qWait(50);
            QFile other(file);
            QVERIFY(other.open(QIODevice::ReadWrite));
            const qint64 at = other.readAll().indexOf("Editor 1") + 7;
            QVERIFY(other.seek(at));
            QCOMPARE(other.write("9"), 1);
        } else {
            write(5, "Outside ");
        }
        prompts->answers << QMessageBox::Yes;
        activate();
        QCOMPARE(prompts->messages.size(), 1);
        expectChangedBox(prompts->messages.first());
        QCOMPARE(window->model()->entryCount(), inPlace ? 3 : 5);
        QCOMPARE(firstText(), inPlace ? QStringLiteral("Editor 9") : QStringLiteral("Outside 1"));
        QCOMPARE(window->session().undoStack()->count(), 0);
        QVERIFY(!window->isModified());
        activate();
        QCOMPARE(prompts->messages.size(), 1);
    }

    // Keep: asked once; the document stays and counts as unsaved; the next save writes over
    // the outside change. A further outside change is asked about again.
    void keepWritesOverTheOutsideChange_data() { languages(); }
    void keepWritesOverTheOutsideChange()
    {
        start();
        write(5, "Outside ");
        prompts->answers << QMessageBox::No;
        activate();
        QCOMPARE(prompts->messages.size(), 1);
        expectChangedBox(prompts->messages.first());
        QCOMPARE(window->model()->entryCount(), 3);
        QVERIFY(window->isModified());
        QVERIFY(window->ToolButton2->isEnabled());
        activate();
        QCOMPARE(prompts->messages.size(), 1);
        QVERIFY(window->ToolButton2Click());
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(onDisk(), saved(textDocument(3, "Editor ")));
        QVERIFY(!window->isModified());

        write(2, "Again ");
        prompts->answers << QMessageBox::No;
        activate();
        QCOMPARE(prompts->messages.size(), 2);
    }

    // Save looks first, also without the editor having been left.
    void saveAsksFirst_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        for (int language = 0; language < 3; ++language) {
            const char *code = language == 0 ? "de" : language == 1 ? "en" : "fr";
            QTest::addRow("%s Reload", code) << language << QMessageBox::Yes;
            QTest::addRow("%s Keep", code) << language << QMessageBox::No;
        }
    }
    void saveAsksFirst()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        start();
        edit();
        write(4, "Outside ");
        prompts->answers << answer;
        const bool written = window->ToolButton2Click();
        QCOMPARE(prompts->messages.size(), 1);
        expectChangedBox(prompts->messages.first());
        QCOMPARE(written, answer == QMessageBox::No);
        if (written) {
            QCOMPARE(onDisk(), saved(editedDocument()));
            QCOMPARE(firstText(), QStringLiteral("Edited"));
        } else {
            QCOMPARE(onDisk(), saved(textDocument(4, "Outside ")));
            QCOMPARE(firstText(), QStringLiteral("Outside 1"));
        }
        QVERIFY(!window->isModified());
    }

    // Gone: said once; the document stays, unsaved, and the next save writes the file anew.
    void deletedFileIsSaidSo_data() { languages(); }
    void deletedFileIsSaidSo()
    {
        start();
        QVERIFY(QFile::remove(file));
        activate();
        QCOMPARE(prompts->messages.size(), 1);
        const AskedMessage &box = prompts->messages.first();
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.caption, QString::fromUtf16(texts->caption));
        QCOMPARE(box.text, QString::fromUtf16(texts->deleted));
        QCOMPARE(box.buttons, QMessageBox::Ok);
        QCOMPARE(window->model()->entryCount(), 3);
        QVERIFY(window->isModified());
        activate();
        QCOMPARE(prompts->messages.size(), 1);
        QVERIFY(window->ToolButton2Click());
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(onDisk(), saved(textDocument(3, "Editor ")));
    }

    // Another change after the look before the save: the save's own last look refuses it,
    // nothing is written, the document stays unsaved.
    void changeDuringTheSaveIsRefused_data() { languages(); }
    void changeDuringTheSaveIsRefused()
    {
        start();
        edit();
        write(4, "Outside ");
        prompts->answers << QMessageBox::No;
        prompts->whileShown = [this](const AskedMessage &) {
            prompts->whileShown = nullptr;
            write(2, "Later ");
        };
        QVERIFY(!window->ToolButton2Click());
        QCOMPARE(prompts->messages.size(), 2);
        const AskedMessage &box = prompts->messages.last();
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.caption, window->uiTexts().TextError);
        QCOMPARE(box.text, QString::fromUtf16(texts->whileSaving));
        QCOMPARE(onDisk(), saved(textDocument(2, "Later ")));
        QCOMPARE(firstText(), QStringLiteral("Edited"));
        QVERIFY(window->isModified());
        QCOMPARE(window->session().undoStack()->count(), 1);
    }

    // Saved, but the backup copy could not be removed: a warning names it, after the save.
    void backupLeftBehindIsNamed_data() { languages(); }
    void backupLeftBehindIsNamed()
    {
#ifdef Q_OS_UNIX
        start();
        edit();
        tavro::formats::setSystemCallFault([](tavro::formats::SystemCall call, const std::filesystem::path &path) {
            return call == tavro::formats::SystemCall::Unlink && path.extension() == ".mte" ? EBUSY : 0;
        });
        const bool written = window->ToolButton2Click();
        tavro::formats::setSystemCallFault({});
        const QString backup = dir->filePath(QStringLiteral("textdb.mte"));
        QVERIFY(written);
        QCOMPARE(onDisk(), saved(editedDocument()));
        QVERIFY(QFile::exists(backup));
        QCOMPARE(prompts->messages.size(), 1);
        const AskedMessage &box = prompts->messages.first();
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.caption, window->uiTexts().TextSaveCaption);
        const QString start = window->uiTexts().TextBackupLeft.section(QStringLiteral("%1"), 0, 0);
        QVERIFY2(box.text.startsWith(start + backup), qPrintable(box.text));
        QVERIFY(QFile::remove(backup));
#else
        QSKIP("the system calls' seam is POSIX's");
#endif
    }

    // Through a link the file it leads to is watched, and the editor's own save through the
    // link is no outside change.
    void linkedFile_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("en") << 1;
    }
    void linkedFile()
    {
#ifdef Q_OS_UNIX
        start(true);
        edit();
        QVERIFY(window->ToolButton2Click());
        activate();
        QVERIFY(prompts->messages.isEmpty());
        QVERIFY(QFileInfo(dir->filePath(QStringLiteral("textdb.def"))).isSymLink());
        write(6, "Outside ");
        prompts->answers << QMessageBox::Yes;
        activate();
        QCOMPARE(prompts->messages.size(), 1);
        expectChangedBox(prompts->messages.first());
        QCOMPARE(window->model()->entryCount(), 6);
#else
        QSKIP("links need a POSIX system");
#endif
    }
};

QTEST_MAIN(FileOnDiskTest)
#include "tst_FileOnDisk.moc"
