#include "texts/QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <utility>

namespace tavro::texts {

namespace {

/// The file name of Qt's translation of a language; empty for English, Qt's own language.
QString translationFile(Language language)
{
    switch (language) {
    case Language::German:
        return QStringLiteral("qtbase_de.qm");
    case Language::French:
        return QStringLiteral("qtbase_fr.qm");
    case Language::English:
        break;
    }
    return {};
}

} // namespace

QLocale languageLocale(Language language)
{
    switch (language) {
    case Language::German:
        return QLocale(QLocale::German, QLocale::Germany);
    case Language::French:
        return QLocale(QLocale::French, QLocale::France);
    case Language::English:
        break;
    }
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

QtTranslations::QtTranslations(QString folder)
    : m_folder(std::move(folder))
    , m_translator(std::make_unique<QTranslator>())
{
}

QtTranslations::~QtTranslations()
{
    if (m_installed)
        QCoreApplication::removeTranslator(m_translator.get());
}

QString QtTranslations::defaultFolder()
{
#ifdef TAVRO_QT_TRANSLATIONS_BUILT_IN
    return QStringLiteral(":/qt-translations");
#else
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
}

bool QtTranslations::apply(Language language)
{
    // Qt's sizes and dates (those of the file dialogs) follow the default locale.
    QLocale::setDefault(languageLocale(language));
    if (m_installed) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_installed = false;
    }
    const QString name = translationFile(language);
    if (name.isEmpty())
        return false;
    // The exact file only: QTranslator::load would fall back to other names of the folder.
    const QString path = QDir(m_folder).filePath(name);
    if (!QFileInfo(path).isFile() || !m_translator->load(path))
        return false;
    m_installed = QCoreApplication::installTranslator(m_translator.get());
    return m_installed;
}

} // namespace tavro::texts
