// The editing commands of one edit view: typing, deleting, splitting and
// joining lines, the deleted-line ring, case flips, string insertion, and the
// entry points of undo, redo and repeat. Each change is recorded in the
// document's undo history in the steps users undo.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/document.h"
#include "core/commands/command_id.h"
#include "core/commands/macro_arguments.h"
#include "core/editing/clipboard_text.h"
#include "core/editing/text_ops.h"
#include "core/editing/editor_settings.h"
#include "core/editing/paragraph/paragraph_params.h"
#include "core/host.h"
#include "core/view/row_layout.h"

namespace tirn::editing {

using commands::CommandId;

// What the commands tell or ask the rest of the editor. Every member may be empty.
struct EditorHooks {
    // Resident-script event 9 for each typed character; false swallows it.
    std::function<bool(int code)> characterEvent;
    // Resident-script event 10 before a line split; false cancels it.
    std::function<bool()> splitEvent;
    // The key-macro recorder: a command, or a typed character.
    std::function<void(CommandId id)> recordCommand;
    std::function<void(int code)> recordCharacter;
    // A command of the recorder's value table, with the values it used.
    std::function<void(CommandId id, commands::MacroArguments values)> recordValues;
    // The auto-format re-wrap after an edit.
    std::function<void()> rewrap;
    std::function<void()> beep;
    // The current find string (WordPaste).
    std::function<std::string()> findString;
    // Slow scrolling: the interval in ms while it runs (0: not running), a new
    // interval, and stopping it.
    std::function<int()> slowScrollMs;
    std::function<void(int ms)> setSlowScrollMs;
    std::function<void()> stopSlowScroll;
    // The status-bar prompt of control-code input (empty text removes it).
    std::function<void(bool shown)> controlPrompt;
    // The paragraph commands' dialogs: fill the values in, false on Cancel.
    ParagraphPrompts paragraphPrompts;
    // Long paragraph work polls this; true stops it (Escape, Ctrl+Break).
    std::function<bool()> interrupted;
};

struct EditorWordClasses;
struct FormatSets;
class RunSoftBreaks;

struct EditSelection {
    bool active = false;
    bool box = false;  // box selections are not replaced by typing
    UndoPos anchor, other;
    int leftColumn = 0, rightColumn = 0;  // a box's columns, left to right
    // Where the view wraps lines into display rows: the ends' row indexes within
    // their lines and the layout it wraps with (its break rules belong to the
    // view). A box's columns count from the start of each row. Without a layout
    // every line is one row.
    int anchorRow = 0, otherRow = 0;
    std::optional<view::LayoutParams> layout = std::nullopt;
};

class Editor : private UndoReplayer, private LineListObserver {
public:
    explicit Editor(Document& doc, EditorSettings settings = {}, EditorHooks hooks = {});
    ~Editor() override;
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    Document& document() const { return doc_; }
    EditorSettings& settings() { return settings_; }
    EditorHooks& hooks() { return hooks_; }

    // --- caret and selection (the view keeps them in step) ------------------------------
    UndoPos caret() const { return caret_.pos(); }
    // Places the caret; `padColumns` counts columns beyond the line end (free caret).
    void setCaret(UndoPos pos, int padColumns = 0);
    // Places the caret on a line block the view holds (no lookup by number).
    void setCaret(Line* line, size_t lineNo, size_t offset, int padColumns = 0);
    int padColumns() const { return pad_; }
    EditSelection& selection() { return selection_; }
    bool controlInputPending() const { return controlInput_; }

    // --- typing -----------------------------------------------------------------------------
    // A character message from the keyboard: slow-scroll keys, control-code input,
    // then insertion. Returns whether it was used.
    bool typeCharacter(int code, int repeat = 1);
    // Inserts a character (a code above 255 is a lead and trail byte) `repeat` times.
    bool insertCharacter(int code, int repeat = 1);
    // An input-method result in UTF-8; characters the document cannot hold beep and are skipped.
    bool inputText(std::string_view utf8);
    // Inserts bytes ("\n" and "\r\n" split lines) as one undo step of kind 3.
    bool insertString(std::string_view bytes, uint8_t extraFlags = 0);

    // --- commands (editor_commands.cpp maps each command of the table to one) ---------
    bool toggleInsertMode();
    bool backSpace();
    bool deleteCharacter();
    bool beginControlCodeInput();
    bool insertTab();
    bool changeCase();
    bool changeCaseOfOneCharacter();
    bool deleteToLineEnd();
    bool deleteToLineStart();
    bool deleteWordBefore();
    bool deleteWordAfter();
    bool repeatCharacterAtCaret();
    bool insertFindString();
    bool insertTimeStamp();
    bool splitLine();
    bool deleteLine();
    bool insertLineAfter();
    bool insertLineBefore();
    bool duplicateLine();
    bool toggleLineMarks();
    bool restoreDeletedLine();
    bool undo();
    bool redo();
    bool repeat();
    // The step dialog's buttons: up to n steps; returns how many were made.
    int stepUndo(int n);
    int stepRedo(int n);

    // Runs a command; false when it is not an editing command.
    bool runCommand(CommandId id);
    static bool isEditCommand(CommandId id);
    // Enabled state for menus: undo and redo need something to walk and a writable view,
    // the selection commands a selection, paste something to paste.
    bool commandEnabled(CommandId id) const { return commandEnabled(id, selection_.active); }
    // The same for a view whose selection the editor has not taken yet.
    bool commandEnabled(CommandId id, bool selectionActive) const;

    // Scripts (SAVETHISLINE): the text of one line replaced as one undo step,
    // the caret kept where it was. Nothing is recorded when the text is the
    // same. False when the view is read-only or the line could not change.
    bool replaceLineText(Line* line, size_t lineNo, std::string_view content);

    // Deletes the selection: a stream as one record of kind 102, a box as one
    // record of kind 101 per line in one step. False when nothing was removed.
    bool deleteSelection();

    // --- auto-formatting and the Paragraph menu (format/ and paragraph/) ----------------
    // The view's auto-format column (W) and its line width in columns (L).
    void setFormatWidths(int formatColumn, int lineWidth);
    int formatColumn() const { return formatColumn_; }
    bool toggleAutoFormat();
    // The re-wrap from the caret; `forced` runs it whatever the mode and file type say.
    // A forced walk stops between paragraphs when `interrupted` says so. `run`: the
    // soft breaks ReFormat forced over its lines, given back to the lines the walk
    // did not reach and to the undo step; it learns where a stopped walk left off.
    bool rewrapAtCaret(bool forced, UndoPos* insertedEnd = nullptr, RunSoftBreaks* run = nullptr);
    bool reFormat();
    bool deFormat();
    bool alignLeft();
    bool alignRight();
    bool alignCenter();
    bool indentLines();
    bool unindentLines();
    // The dialog commands: without values they ask through paragraphPrompts;
    // a script hands its values in and no dialog shows.
    bool addString();
    bool addStringWith(const AddStringParams& params);
    bool sortLines();
    bool sortLinesWith(const SortParams& params);
    bool convertText();
    bool convertTextWith(const ConvertParams& params);
    // --- clipboard, box buffer and files (editor_clipboard.cpp, editor_box.cpp,
    // editor_files.cpp); the system clipboard and file prompts are the host's.
    // The selected text in this document's form: a stream with "\n" line ends,
    // a box as its rows each followed by "\n"; empty without a selection.
    std::string selectionText() const;
    bool copy();          // EditCopy: a stream to the clipboard, a box to the box buffer
    bool cut();           // EditCut
    bool copyAppend();    // EditCopyAppend: the selection after the clipboard's text
    bool cutAppend();     // EditCutAppend
    bool paste();         // EditPaste
    bool boxPaste();      // BoxPaste: the box buffer as a column at the caret
    bool copyToFile();    // CopyToFile
    bool appendToFile();  // AppendFile
    bool pasteFromFile(); // PasteFromFile
    // The same three with a file a script names instead of the prompt.
    bool copyToFileNamed(const std::string& path);
    bool appendToFileNamed(const std::string& path);
    bool pasteFromFileNamed(const std::string& path);
    // A drop of text of some form at `at`, as one string insertion; with
    // `moveSelection` this view's selection (where the text came from) goes in
    // the same undo step. False when `at` lies inside that selection.
    // Characters this document cannot hold are left out and counted in
    // `leftOut`; then the text does not move: the selection stays.
    bool dropText(UndoPos at, std::string_view bytes, const HeldForm& form, bool moveSelection,
                  size_t* leftOut = nullptr);
    // Whether EditPaste has something to paste and BoxPaste a box.
    bool canPaste() const;
    bool canBoxPaste() const;
    HeldForm heldForm() const;

private:
    class Step;
    bool writable() const { return !doc_.readOnly(); }
    UndoHistory& history() const { return doc_.undoHistory; }
    void report(CommandId id) const;
    void reportValues(CommandId id, commands::MacroArguments values) const;
    void rewrap();
    const FormatSets& formatSets();
    bool formatsWhileEditing() const;
    bool wrapBeforeTyping(std::string_view character);
    bool selectedLineRange(size_t& first, size_t& last) const;
    bool forEachSelectedLine(const std::function<bool(bool join)>& perLine, bool caretLineAlone);
    bool replaceLineBlanks(size_t blanks, std::string_view with, bool join);
    bool alignCaretLine(int mode, bool join);
    bool replaceLines(size_t first, const std::vector<std::string_view>& lines, const std::vector<uint8_t>& flags);
    void beep() const;
    void moveTo(UndoPos pos);
    size_t snapToBoundary(std::string_view text, size_t offset) const;
    std::string_view caretLine() const { return caret_.line->content(); }
    bool deleteRange(UndoPos from, UndoPos to, uint16_t kind);
    bool typeOne(std::string_view character, bool joinWithPrevious);
    std::string paddingToCaret() const;
    bool braceIndent(std::string& indent) const;
    bool overwriteSpan(std::string_view character, std::string& removed, std::string& spaces) const;
    bool splitAtCaret(bool allowCancel);
    std::string copyIndent() const;
    bool insertLineAbove(std::string_view content, uint8_t flags, bool fromRing);
    bool insertStringJoined(std::string_view bytes, uint8_t extraFlags, bool joinWithPrevious);
    bool insertOwnedString(std::string text, uint8_t extraFlags, bool joinWithPrevious);
    bool insertAtCaret(std::string text, std::shared_ptr<const std::string> shared, uint8_t extraFlags, bool join);
    Host* host() const { return doc_.environment().host; }
    bool deleteStream(bool joinWithPrevious);
    bool deleteBox(bool joinWithPrevious);
    bool copySelection();
    bool copyBox();
    // A box's rows: each line's bytes between its two columns.
    std::vector<std::string> boxRows() const;
    std::string selectionUtf8() const;
    bool appendSelectionToClipboard();
    bool insertReplacingSelection(std::string bytes);
    // The clipboard's text in this document's form (the held copy when it still
    // stands), and how many characters were left out; nothing when it holds no text.
    std::optional<std::string> clipboardInHeldForm(Host& h, size_t& dropped) const;
    // The held copy when the clipboard still holds it and it is in this
    // document's form; else nothing (a copy the clipboard no longer holds is let go).
    std::shared_ptr<const std::string> standingHeldCopy(Host& h) const;
    bool pasteHeldCopy(std::shared_ptr<const std::string> bytes);
    void placeAtColumn(size_t lineNo, int column);
    bool convertBox(const ConvertParams& params);
    bool writeSelectionToFile(FilePrompt kind, const std::string* given = nullptr);
    bool pasteFile(const std::string* given);
    void afterUndoWalk();
    int wordClassAt(std::string_view text, size_t pos);

    // LineListObserver: a caret line that leaves the document is let go.
    void lineUnlinking(const Line& line) override;
    void allLinesReplaced() override;

    // UndoReplayer
    void undoRecord(const UndoRecord& r) override;
    void redoRecord(const UndoRecord& r) override;
    void repeatRecord(const UndoRecord& r) override;

    Document& doc_;
    TextOps ops_;
    EditorSettings settings_;
    EditorHooks hooks_;
    Cursor caret_;
    int pad_ = 0;
    EditSelection selection_;
    bool controlInput_ = false;
    std::unique_ptr<EditorWordClasses> words_;
    std::shared_ptr<const FormatSets> formatSets_;
    int formatColumn_ = 73;
    int lineWidth_ = 80;
};

}  // namespace tirn::editing
