/*
 * Maps a language number to a translation file and keeps at most one translator installed, owned
 * by a static in install() that the next call replaces.
 */
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace qtTranslations {

QString fileName(int16_t language) {
    // Qt is translated into Brazilian Portuguese only; its buttons and dialogs
    // read the same in Portugal.
    static const char* const names[] = {"", "qtbase_fr", "qtbase_de", "qtbase_it", "qtbase_pt_BR", "qtbase_es"};
    if (language < 0 || language >= static_cast<int16_t>(std::size(names))) return {};
    return QLatin1String(names[language]);
}

bool install(int16_t language) {
    static std::unique_ptr<QTranslator> installed;
    // The old translator leaves the application before it is destroyed; when the load below fails,
    // none is installed.
    if (installed) QCoreApplication::removeTranslator(installed.get());
    installed.reset();
    const QString name = fileName(language);
    if (name.isEmpty()) return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
    QCoreApplication::installTranslator(translator.get());
    // installTranslator() takes no ownership, so the static keeps the object alive while Qt
    // consults it.
    installed = std::move(translator);
    return true;
}

}  // namespace qtTranslations
