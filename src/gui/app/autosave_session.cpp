// Auto-save while the editor runs: copies of the open documents after a quiet
// spell (or on AutoBackupByHand), and at start the recovery of an earlier run's copies.
#include "gui/app/autosave_session.h"

#include <unistd.h>

#include <QApplication>
#include <QDateTime>
#include <QEvent>

#include "core/frame/app_context.h"
#include "core/frame/frame_settings.h"
#include "core/app/settings.h"
#include "core/app/startup/save_work.h"
#include "core/app/startup/untitled_counter.h"
#include "core/app/userdata/recovery.h"
#include "core/platform/character_code.h"
#include "core/document/document.h"
#include "gui/app/document_windows.h"
#include "gui/app/qt_host.h"
#include "gui/app/termination_signals.h"
#include "gui/frame/main_window.h"
#include "gui/view/document_window.h"

namespace tirn::gui {
namespace {

int64_t nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

std::string documentText(const Document& doc) {
    std::string text;
    for (Line* l = doc.lines().first(); l; l = l->next()) {
        if (l != doc.lines().first()) text += '\n';
        text.append(l->content());
    }
    return text;
}

}  // namespace

AutoSaveSession::AutoSaveSession(MainWindow& window, AppContext& context, startup::UntitledCounter& untitled,
                                 std::string dataFolder)
    : window_(window), context_(context), untitled_(untitled), dataFolder_(std::move(dataFolder)) {
    window_.setTickHandler([this] { tick(); });
    // Typing, clicking and input-method text all count as the user being busy.
    qApp->installEventFilter(this);
    // Logout or a closed terminal: the copies are written as they stand, and
    // the next start offers them back as after a crash.
    new TerminationSignals([this] { autoSaveNow(); }, this);
}

int AutoSaveSession::recoverAutoSaved() {
    QtHost host(&window_);
    return userdata::recoverAutoSaved(host, dataFolder_, [this](const userdata::RecoveryEntry& e, const std::string& aut) {
        auto doc = std::make_unique<Document>(context_.documents);
        // The copy holds the text in its memory form: UTF-8 for the Unicode
        // codes, the code page otherwise; the entry says how to save it again.
        const bool unicode = e.coding && isUnicodeFamily(e.coding->characterCode);
        if (!doc->openDocument(aut, unicode ? CodeChoice::Utf8 : CodeChoice::Ansi)) return false;
        if (e.coding) {
            doc->characterCode = e.coding->characterCode;
            doc->writeBom = e.coding->bom;
            doc->returnCode = e.coding->returnCode;
        }
        if (e.untitled) {
            doc->setPath("", false);
            doc->untitledName = e.name;
            // As after a restored workspace: New must not repeat the recovered number.
            untitled_.raiseTo(startup::titleFromWorkCopy(e.name).untitledNumber);
        } else {
            doc->setPath(e.name, false);
            doc->applyFileType();
        }
        doc->setModified(true);
        addDocumentWindow(window_, std::move(doc));
        return true;
    });
}

void AutoSaveSession::startClock() {
    lastActivityMs_ = nowMs();
    autoSaver_.start(dataFolder_, unsigned(::getpid()));
}

void AutoSaveSession::stop() { autoSaver_.stop(); }

bool AutoSaveSession::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (t == QEvent::KeyPress || t == QEvent::MouseButtonPress || t == QEvent::InputMethod) lastActivityMs_ = nowMs();
    return QObject::eventFilter(watched, event);
}

void AutoSaveSession::tick() {
    const int seconds = frame::frameSettingsFrom(context_.settings).autoSaveSeconds;
    if (seconds <= 0 || nowMs() - lastActivityMs_ <= int64_t(seconds) * 1000) return;
    lastActivityMs_ = nowMs();
    autoSaveNow();
}

void AutoSaveSession::autoSaveNow() {
    if (!autoSaver_.started()) return;
    window_.commitActiveLine();
    const std::vector<DocumentWindow*> windows = oneWindowPerDocument(&window_);
    std::vector<userdata::AutoSaveDocument> docs;
    for (DocumentWindow* w : windows) {
        Document& doc = w->document();
        userdata::AutoSaveDocument d;
        d.key = reinterpret_cast<uintptr_t>(&doc);
        d.readOnly = doc.readOnly();
        d.modified = doc.modified();
        d.changedSinceAutoSave = doc.changedSinceAutoSave;
        d.untitled = doc.path().empty();
        d.name = d.untitled ? doc.title().substr(0, doc.title().find('*')) : doc.path();
        d.coding = {doc.characterCode, doc.writeBom, doc.returnCode};
        d.text = [&doc] { return documentText(doc); };
        docs.push_back(std::move(d));
    }
    const userdata::AutoSaveResult r = autoSaver_.autoSave(docs);
    for (DocumentWindow* w : windows)
        for (uintptr_t key : r.written)
            if (key == reinterpret_cast<uintptr_t>(&w->document())) w->document().changedSinceAutoSave = false;
}

}  // namespace tirn::gui
