#pragma once

#include "texts/UiTexts.h"

#include <QString>

#include <memory>

class QLocale;
class QTranslator;

namespace tavro::texts {

/// The locale of an interface language: German (Germany), English (United States), French (France).
QLocale languageLocale(Language language);

/// Qt's own texts (standard buttons, file dialogs, their questions) in the interface language:
/// installs Qt's translation file of the language for the whole application and makes the
/// language's locale the default one. English, or a language whose file is missing, leaves
/// Qt's own English texts.
class QtTranslations
{
public:
    /// folder holds the files qtbase_de.qm and qtbase_fr.qm; by default Qt's translations folder.
    explicit QtTranslations(QString folder = defaultFolder());
    ~QtTranslations();
    QtTranslations(const QtTranslations &) = delete;
    QtTranslations &operator=(const QtTranslations &) = delete;

    /// Switches Qt's texts to language; true when its translation is installed now.
    bool apply(Language language);

    /// Qt's translations folder as the Qt library reports it; the files built into the
    /// program where Qt is linked statically.
    static QString defaultFolder();

private:
    QString m_folder;
    std::unique_ptr<QTranslator> m_translator;
    bool m_installed = false;
};

} // namespace tavro::texts
