// Qt's translations come from Qt's own folder; the Japanese interface needs them
// for the buttons and dialogs Qt draws itself.
#include "gui/app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tirn::gui {

bool useQtTranslations(UiLanguage language) {
    static QTranslator* installed = nullptr;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    if (language != UiLanguage::Japanese) return true;
    auto* translator = new QTranslator;
    if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

}  // namespace tirn::gui
