// The main window as the editor's script built-ins see it: the active view
// and its editor, the bars, menus, dialogs, keys and window ids, in Qt.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <set>

#include "core/script/editor/script_window.h"

namespace tirn::gui {

class EditWidget;
class MainWindow;

class EditorBuiltinsWindow : public QObject, public script::editor::ScriptWindow {
    Q_OBJECT
public:
    // What the window alone does not know: whether the mark list shows and how
    // to focus it, and how the editor opens a file.
    struct Parts {
        std::function<bool()> markListShown;
        std::function<void()> focusMarkList;
        std::function<bool(const std::string& path, bool readOnly)> openFile;
    };
    EditorBuiltinsWindow(MainWindow& window, Parts parts);
    ~EditorBuiltinsWindow() override;

    view::EditView* activeView() override;
    editing::Editor* editorInStep() override;
    void editorDone(bool quiet) override;
    void repaintView() override;
    void viewOptionsChanged() override;
    bool activateNextWindowOfDocument() override;
    void showCaret(bool shown) override;
    std::vector<Document*> documents() override;
    commands::CommandRouter* router() override;
    void processPendingMessages() override;
    bool barShown(script::editor::Bar bar) override;
    void showBar(script::editor::Bar bar, bool shown) override;
    int tileMode() override { return tileMode_; }
    void setTileMode(int mode) override;
    bool markListShown() override;
    void focusMarkList() override;
    void setStatusText(const std::string& utf8) override;
    uint32_t viewId() override;
    uint32_t mainWindowId() override;
    bool openFile(const std::string& path, int flags) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& caption,
                                        const std::string& initial) override;
    std::optional<std::string> fileDialog(const std::string& filter, bool save) override;
    int popupMenu(const std::vector<script::editor::MenuRow>& rows,
                  const std::function<const std::vector<script::editor::MenuRow>*(int)>& rowsOf,
                  bool atPointer) override;
    bool keyDown(int virtualKey) override;
    void playKeys(const std::vector<script::editor::KeyStroke>& keys, bool wait) override;
    uint32_t activateWindow(const std::string& title, const std::string& className) override;
    void inputMethodControl(int mode) override;
    bool lastKeyWasMouse() override { return lastWasMouse_; }

protected:
    // Follows the keys and mouse buttons held down, for ISKEYPRESSED.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EditWidget* activeWidget() const;

    QPointer<MainWindow> window_;
    Parts parts_;
    QPointer<EditWidget> inStep_;   // the widget whose editor a built-in holds
    // The active widget as last looked up, with the MDI window it sits in:
    // built-ins ask for it on every call.
    mutable QPointer<QWidget> cachedWindow_;
    mutable QPointer<EditWidget> cachedWidget_;
    std::set<int> keysDown_;
    bool lastWasMouse_ = false;
    bool imeWasOpen_ = false;
    int tileMode_ = 0;
};

}  // namespace tirn::gui
