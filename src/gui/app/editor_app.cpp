#include "gui/app/editor_app.h"

#include <QApplication>
#include <QIcon>
#include <QPalette>

#include "core/app/data_folder.h"
#include "core/app/language.h"
#include "core/app/settings_store.h"
#include "core/frame/app_context.h"
#include "core/platform/process_signals.h"
#include "core/platform/system_locale.h"
#include "gui/app/qt_host.h"
#include "gui/app/qt_translations.h"
#include "gui/app/qt_text.h"
#include "gui/app/startup_editor.h"
#include "gui/frame/main_window.h"

namespace tirn::gui {

namespace {

Rgb toRgb(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }

}  // namespace

std::string startSettings(AppContext& context, Host& host, const SystemLocale& system) {
    std::string program = runningProgramPath();
    if (program.empty()) program = fromQ(QCoreApplication::applicationFilePath());
    const DataFolderChoice folder = findDataFolder(program);

    SettingsStore& store = context.store;
    store.setHost(&host);
    store.open(dataFilePath(folder.folder, program, DataFile::Ini));
    setCurrentLanguage(chooseUiLanguage(store.getInt("Settings", "Language", 0), system));
    useQtTranslations(currentLanguage());

    // "Black text" and "white background" in the INI mean the desktop's own colours.
    const QPalette palette = QApplication::palette();
    store.load(context.settings, {system.ansiCodePage, currentLanguage(),
                               toRgb(palette.color(QPalette::Text)), toRgb(palette.color(QPalette::Base))});
    // Say so now, not after an hour of changes, when the settings cannot be kept.
    store.checkWritable();
    return folder.folder;
}

void finishSettings(AppContext& context) { context.store.writeAtExit(context.settings); }

int runEditor(int argc, char** argv) {
    ignoreFileSizeLimitSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tirn");
    QApplication::setOrganizationName("Tirn");
    // Outside a desktop session (a bare X server, a window manager alone) Qt
    // knows no icon theme and the toolbars would show only lettered tiles:
    // look in Adwaita, which the set-up installs, after the desktop's own.
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    // The windows, the document frames and the notification area show a text editor's icon.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("accessories-text-editor")));

    QtHost host;
    AppContext context;
    host.setFileDialogContext(&context);
    // The start-up order (settings, instances, what to open, recovery) lives in
    // EditorStartup; arguments stay bytes, as Linux file names are.
    EditorStartup startup(host, context);
    if (!startup.start(std::vector<std::string>(argv + 1, argv + argc))) return 0;
    host.setParentWindow(startup.window());
    // A start-up script (/A) may already have closed the window (AppExit):
    // there is no loop left to run then.
    const bool closed = startup.window() && startup.window()->isClosed();
    const int rc = closed ? 0 : app.exec();
    startup.finish();
    finishSettings(context);
    return rc;
}

}  // namespace tirn::gui
