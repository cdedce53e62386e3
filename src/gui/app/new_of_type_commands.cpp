// The type menu, the type commands and documents made from templates.
#include "gui/app/new_of_type_commands.h"

#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "core/app/startup/untitled_counter.h"
#include "core/document/document.h"
#include "core/document/file_type.h"
#include "core/files/files_strings.h"
#include "core/files/new_of_type.h"
#include "core/frame/app_context.h"
#include "core/platform/file_source.h"
#include "gui/app/document_windows.h"
#include "gui/app/qt_text.h"
#include "gui/dialogs/new_type_dialogs.h"
#include "gui/frame/main_window.h"
#include "gui/view/document_window.h"
#include "gui/view/edit_widget.h"

namespace tirn::gui {

namespace {
// The highest type-command number; with files::kSameTypeItem it closes the range that handles()
// accepts, and both ends count.
constexpr int kLastTypeItem = 159;

// Null when no subwindow is active or its widget is not a DocumentWindow, since qobject_cast gives
// null then.
DocumentWindow* activeDocument(MainWindow& window) {
    QMdiSubWindow* sub = window.mdiArea()->activeSubWindow();
    return sub ? qobject_cast<DocumentWindow*>(sub->widget()) : nullptr;
}
}  // namespace

NewOfTypeCommands::NewOfTypeCommands(MainWindow& window, AppContext& context, startup::UntitledCounter& untitled,
                                     std::string dataFolder, std::function<void(const std::string&)> plainNew)
    : window_(window), context_(context), untitled_(untitled), dataFolder_(std::move(dataFolder)),
      plainNew_(std::move(plainNew)) {}

bool NewOfTypeCommands::handles(commands::CommandId id) {
    const int number = commands::commandNumber(id);
    return id == commands::CommandId::NewFileType || (number >= files::kSameTypeItem && number <= kLastTypeItem);
}

// Ids that handles() rejects return false untouched, so a caller can try other command groups.
// Every accepted id except NewFileType goes straight to newOfType with its number.
bool NewOfTypeCommands::execute(commands::CommandId id) {
    if (!handles(id)) return false;
    if (id == commands::CommandId::NewFileType) showTypeMenu();
    else newOfType(commands::commandNumber(id));
    return true;
}

// Each action carries its item id in its data, and whether a document is active shapes the list.
// Dismissing the menu does nothing.
void NewOfTypeCommands::showTypeMenu() {
    DocumentWindow* active = activeDocument(window_);
    QMenu menu(qstr(files::StrTypeMenu), &window_);
    for (const files::TypeMenuItem& item : files::typeMenuItems(context_.settings, active != nullptr)) {
        QAction* a = menu.addAction(toQ(item.text));
        a->setData(item.id);
    }
    // At the mouse pointer, or at the caret when the pointer is over the text
    // (the menu must not cover what is typed) or outside the main window.
    QPoint at = QCursor::pos();
    // With no active document there is no caret, so the menu stays at the pointer even outside the
    // window.
    EditWidget* edit = active ? active->editWidget() : nullptr;
    const bool overText = edit && edit->viewport()->rect().contains(edit->viewport()->mapFromGlobal(at));
    const bool outside = !window_.frameGeometry().contains(at);
    if (edit && (overText || outside))
        at = edit->mapToGlobal(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().bottomLeft());
    if (const QAction* chosen = menu.exec(at)) newOfType(chosen->data().toInt());
}

void NewOfTypeCommands::newOfType(int itemId) {
    DocumentWindow* active = activeDocument(window_);
    const std::string patterns =
        files::typePatterns(context_.settings, itemId, active ? active->document().typeExtension : std::string());
    // The plan either calls for the chooser or gives the pending extension and the extension whose
    // template is asked for directly.
    const files::NewTypePlan plan = files::planNewOfType(patterns);
    std::string pending, templatePath;
    if (plan.runChooser) {
        TypeChooserDialog chooser(patterns, dataFolder_, &window_);
        // Nothing to choose from: as if confirmed with nothing chosen.
        if (chooser.hasChoices() && chooser.exec() == QDialog::Accepted) {
            pending = chooser.chosenExtension();
            templatePath = chooser.chosenTemplate();
        }
    } else {
        pending = plan.pending;
        templatePath = chooseTemplate(&window_, dataFolder_, plan.extension);
    }
    // A cancelled chooser, no choices, no template picked or a template that fails to open all end
    // in the plain new command. The pending extension passed is empty when the chooser was not
    // accepted.
    if (templatePath.empty() || !openTemplate(templatePath, pending)) plainNew_(pending);
}

bool NewOfTypeCommands::openTemplate(const std::string& templatePath, const std::string& pending) {
    // A template that went away since it was listed gives an empty document.
    const FileFacts facts = fileFacts(templatePath);
    // Folders and other non-regular files are refused before any Document is built.
    if (!facts.exists || !facts.isRegular) return false;
    auto doc = std::make_unique<Document>(context_.documents);
    doc->openingTemplate = true;   // kept out of the recently used files
    // The flag is set before initialise and openDocument. It is cleared only after a successful
    // open, and a failed document is simply dropped.
    doc->initialise();
    if (!doc->openDocument(templatePath)) return false;
    doc->openingTemplate = false;
    // Untitled, named after the template: TML$Letter.txt gives Letter1.txt.
    doc->setPath({}, false);
    doc->untitledName = untitled_.nextName(files::templateBaseName(templatePath));
    doc->typeExtension = files::pendingTypeExtension(pending);
    // The pending extension wins; the template's own extension decides only when that gives none.
    if (doc->typeExtension.empty()) doc->typeExtension = typeExtensionOf(templatePath);
    doc->applyFileType();
    // Made writable even when the template file was read-only.
    doc->setReadOnly(false);
    doc->updateTitle();
    addDocumentWindow(window_, std::move(doc));
    return true;
}

}  // namespace tirn::gui
