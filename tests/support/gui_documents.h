// For GUI tests of the edit view in the real main window: files written to a
// temporary folder and opened the way the editor opens them, and keys sent as
// a user types them.
#pragma once

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QtTest>

#include "core/frame/app_context.h"
#include "core/app/string_table.h"
#include "gui/frame/document_opener.h"
#include "gui/frame/main_window.h"
#include "gui/view/document_window.h"
#include "gui/view/edit_widget.h"

namespace tirn::testing {

struct GuiDocuments {
    QTemporaryDir dir;
    AppContext app;   // these windows' own editor context
    gui::MainWindow window{app};

    GuiDocuments() {
        setCurrentLanguage(UiLanguage::English);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) qFatal("the main window never appeared");
    }

    // Writes `bytes` to a file called `name` and opens it; null on failure.
    gui::DocumentWindow* open(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return nullptr;
        f.close();
        // The way the menu, a drop or a hand-over opens it.
        return gui::openFileInWindow(window, QFile::encodeName(path).toStdString());
    }
};

// A key pressed and released on `w`; the main window's key routing sees it on the way.
inline void pressKey(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &up);
}

}  // namespace tirn::testing
