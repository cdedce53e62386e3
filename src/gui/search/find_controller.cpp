// Running the find and replace commands of an edit widget with real dialogs.
#include "gui/search/find_controller.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

#include "core/app/ansi_text.h"
#include "core/frame/app_context.h"
#include "core/search/pattern_text.h"
#include "gui/app/qt_text.h"
#include "gui/search/search_dialogs.h"
#include "gui/search/stop_filter.h"
#include "gui/search/window_continuation.h"
#include "gui/view/edit_widget.h"

namespace tirn::gui {

using commands::CommandId;

namespace {

constexpr int kRepaintMs = 100;  // a long replace shows its progress this often

// One button of the "Replace?" question: its text id, the answer it hands the core commands, and
// its role in the box.
struct Answer {
    int textId;
    search::ReplaceAnswer answer;
    QMessageBox::ButtonRole role;
};
// Order matters: the first entry becomes the default button, and the last one becomes the Escape
// button.
constexpr Answer kAnswers[] = {{93013, search::ReplaceAnswer::Yes, QMessageBox::YesRole},
                               {93014, search::ReplaceAnswer::No, QMessageBox::NoRole},
                               {93015, search::ReplaceAnswer::All, QMessageBox::AcceptRole},
                               {93016, search::ReplaceAnswer::Cancel, QMessageBox::RejectRole}};

// The running command's filter, for the duration of one command.
class StopScope {
public:
    // Points the controller's stop_ at this scope's own filter for the life of the scope, and
    // clears it on exit. The hooks therefore see a filter only while a command runs.
    explicit StopScope(StopFilter*& slot) : slot_(slot) { slot_ = &filter_; }
    ~StopScope() { slot_ = nullptr; }

private:
    StopFilter filter_;
    StopFilter*& slot_;
};

}  // namespace

FindController::FindController(EditWidget& widget, view::EditView& view, editing::Editor& editor, AppContext& context)
    : widget_(widget), view_(view), editor_(editor), context_(context) {}

FindController::~FindController() = default;

// These are exactly the commands that run() dispatches; any other id returns false there too.
bool FindController::handles(CommandId id) {
    switch (id) {
    case CommandId::SearchFwd:
    case CommandId::SearchBwd:
    case CommandId::SearchNext:
    case CommandId::SearchPrev:
    case CommandId::Replace:
    case CommandId::ReplAgain:
    case CommandId::GetWord:
        return true;
    default:
        return false;
    }
}

// A fresh FindCommands is built for each command, so the settings, the document's code page and
// the hooks match the moment it runs. The hooks capture this, so the returned object must not
// outlive the controller.
search::FindCommands FindController::commandsFor() {
    search::FindSettings s;
    s.jumpCenter = context_.settings.JumpCenter != 0;
    s.selectFind = context_.settings.SelectFind != 0;
    s.ansiCodePage = view_.document().settings().ansiCodePage;
    search::FindHooks h;
    // With no command running, stop_ is null and nothing can be stopped.
    h.stopRequested = [this] { return stop_ && stop_->poll(); };
    h.confirmReplace = [this] {
        // Repainting first shows the match the question is about. The filter is suspended while
        // the box is open and resumed after it closes.
        widget_.viewport()->repaint();
        if (stop_) stop_->suspend();
        QMessageBox box(QMessageBox::Question, qstr(93035), qstr(93012), QMessageBox::NoButton, &widget_);
        std::vector<std::pair<QAbstractButton*, search::ReplaceAnswer>> buttons;
        for (const Answer& a : kAnswers) buttons.emplace_back(box.addButton(qstr(a.textId), a.role), a.answer);
        box.setDefaultButton(static_cast<QPushButton*>(buttons.front().first));
        box.setEscapeButton(buttons.back().first);  // Escape answers the question: no stop
        box.exec();
        if (stop_) stop_->resume();
        // A box closed without one of the four buttons counts as Cancel.
        for (const auto& [button, answer] : buttons)
            if (box.clickedButton() == button) return answer;
        return search::ReplaceAnswer::Cancel;
    };
    h.status = [this](std::string_view text) {
        // Status text goes only to a QMainWindow frame; in any other top-level window it is
        // dropped.
        if (auto* frame = qobject_cast<QMainWindow*>(widget_.window())) {
            if (text.empty()) frame->statusBar()->clearMessage();
            else frame->statusBar()->showMessage(toQ(text));
        }
    };
    h.information = [this](std::string_view text) {
        if (stop_) stop_->suspend();
        widget_.viewport()->update();  // the last replacements show under the message
        QMessageBox::information(&widget_, qstr(93035), toQ(text));
    };
    h.error = [this](std::string_view text) {
        if (stop_) stop_->suspend();
        QMessageBox::warning(&widget_, qstr(93020), toQ(text));
        if (stop_) stop_->resume();
    };
    h.beep = [] { QApplication::beep(); };
    // A search that runs off this window is handed to handSearchOn with the shared find state.
    h.continueElsewhere = [this](search::Continuation next) { return handSearchOn(widget_, context_.find, next); };
    // Repainting on a clock, not per replacement: a run of many thousands stays fast.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    // The clock sits in a shared_ptr, so every copy of the hook uses one timer. For example, a
    // replace that hits 5000 matches within one second repaints about 10 times.
    h.repaint = [this, clock] {
        if (clock->elapsed() < kRepaintMs) return;
        clock->restart();
        widget_.viewport()->repaint();
    };
    return search::FindCommands(view_, editor_, context_.find, s, std::move(h));
}

// A word taken by GetWord is used once and its flag is cleared. Otherwise the pattern the view
// offers wins, and the last find pattern is used only when that is empty.
QString FindController::initialPattern() const {
    search::FindShared& shared = context_.find;
    if (shared.wordTaken) {
        shared.wordTaken = false;
        return toQ(shared.findPattern);
    }
    search::FindSettings s;
    s.ansiCodePage = view_.document().settings().ansiCodePage;
    // The probe is built without hooks; it is used only to read the pattern.
    search::FindCommands probe(view_, editor_, shared, s);
    const std::string fromView = probe.patternFromView();
    return toQ(fromView.empty() ? shared.findPattern : fromView);
}

bool FindController::find(bool forward) {
    search::FindShared& shared = context_.find;
    // Parameters left by a script are used once: they skip the dialog and are not reported to the
    // macro. A cancelled dialog runs nothing and returns false.
    if (shared.pendingFind) {
        search::applyFindRequest(shared, *shared.pendingFind, forward);
        shared.pendingFind.reset();
    } else {
        FindDialog dialog(context_, initialPattern(), forward, &widget_);
        if (dialog.exec() != QDialog::Accepted) return false;
        search::applyFindRequest(shared, dialog.request(), dialog.forward());
        // The user may change the direction in the dialog, so forward follows the dialog from here
        // on.
        forward = dialog.forward();
        reportToMacro(forward ? CommandId::SearchFwd : CommandId::SearchBwd,
                      {dialog.request().pattern, dialog.request().letters});
    }
    StopScope scope(stop_);
    return commandsFor().find();
}

bool FindController::replace(bool again) {
    search::FindShared& shared = context_.find;
    // A read-only document beeps before any dialog opens.
    if (view_.document().readOnly()) {
        QApplication::beep();
        return false;
    }
    // ReplAgain skips this and reuses the request already held in the shared find state.
    if (!again) {
        if (shared.pendingReplace) {
            search::applyReplaceRequest(shared, *shared.pendingReplace);
            shared.pendingReplace.reset();
        } else {
            ReplaceDialog dialog(context_, initialPattern(), &widget_);
            if (dialog.exec() != QDialog::Accepted) return false;
            search::applyReplaceRequest(shared, dialog.request());
            const search::FindRequest& r = dialog.request();
            reportToMacro(CommandId::Replace, {r.pattern, r.replacement, r.letters});
        }
    }
    StopScope scope(stop_);
    // The command succeeds only when at least one replacement was made.
    return commandsFor().replace() > 0;
}

// Texts go into the macro in the code page its source is written in.
void FindController::reportToMacro(CommandId id, std::vector<std::string> texts) {
    commands::MacroArguments values;
    // Each text is converted from UTF-8 in the order the caller gives, for example pattern,
    // replacement, letters.
    for (const std::string& t : texts) values.emplace_back(utf8ToAnsi(t, view_.document().settings().ansiCodePage));
    context_.keyMacros.recorder().reportArguments(id, std::move(values));
}

bool FindController::run(CommandId id) {
    switch (id) {
    case CommandId::SearchFwd: return find(true);
    case CommandId::SearchBwd: return find(false);
    case CommandId::SearchNext:
    case CommandId::SearchPrev: {
        StopScope scope(stop_);
        return commandsFor().findNext(id == CommandId::SearchNext);
    }
    case CommandId::Replace: return replace(false);
    case CommandId::ReplAgain: return replace(true);
    // GetWord runs without a StopScope, so its hooks see no stop filter.
    case CommandId::GetWord:
        return commandsFor().getWord(context_.settings.FindOption, context_.settings.ReplOption);
    default: return false;
    }
}

// A continuation from another window opens no dialog: Replace succeeds only with a replacement,
// and the find continuations carry the direction.
bool FindController::continueSearch(search::Continuation next) {
    StopScope scope(stop_);
    search::FindCommands commands = commandsFor();
    if (next == search::Continuation::Replace) return commands.continueReplace() > 0;
    return commands.continueFind(next == search::Continuation::FindForward);
}

// The shared find pattern is rendered in this document's memory form and code page.
std::string FindController::findStringInForm() const {
    std::string out;
    search::textInForm(context_.find.findPattern, view_.document().memoryForm(),
                       view_.document().settings().ansiCodePage, out);
    return out;
}

}  // namespace tirn::gui
