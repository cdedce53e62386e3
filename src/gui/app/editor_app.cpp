#include "gui/app/editor_app.h"

#include <QApplication>

#include "core/app/language.h"
#include "core/platform/system_locale.h"
#include "gui/frame/main_window.h"

namespace tirn::gui {

int runEditor(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tirn");
    QApplication::setOrganizationName("Tirn");

    const SystemLocale system = detectSystemLocale();
    const int languageSetting = 0;  // TODO(settings): read `Language` from the INI cache
    setCurrentLanguage(chooseUiLanguage(languageSetting, system));

    MainWindow window;
    window.show();
    return app.exec();
}

}  // namespace tirn::gui
