// A document of given lines with an editor on it, for the editing tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/document/document.h"
#include "core/editing/editing_state.h"
#include "core/editing/editor.h"

namespace tirn::editing {

class EditingTest : public ::testing::Test {
protected:
    void SetUp() override { editingShared() = EditingShared{}; }

    // Lines without their "\n"; codePage 932 holds the text in Shift_JIS.
    Editor& open(const std::vector<std::string>& lines, int codePage = 1252, char typeLetter = ' ') {
        ed.reset();  // the editor watches the old document's lines: it goes first
        env.settings = DocumentSettings::defaults(codePage);
        doc = std::make_unique<Document>(env);
        for (const std::string& l : lines) doc->lines().appendText(l);
        doc->typeLetter = typeLetter;
        doc->editing.autoIndent = true;
        ed = std::make_unique<Editor>(*doc, settings, hooks);
        return *ed;
    }

    // The whole text, lines joined with "\n".
    std::string text() const {
        std::string out;
        for (const Line* l = doc->lines().first(); l; l = l->next()) {
            if (l != doc->lines().first()) out += '\n';
            out.append(l->content());
        }
        return out;
    }

    // Each line as its text, then " " and its flags: soft break "s", bookmark "b", modified "m", or "-".
    std::vector<std::string> lineStates() const {
        std::vector<std::string> out;
        for (const Line* l = doc->lines().first(); l; l = l->next())
            out.push_back(std::string(l->content()) + ((l->flags & LineSoftBreak) ? " s" : " -") +
                          (l->bookmarked() ? "b" : "-") + (l->modified() ? "m" : "-"));
        return out;
    }

    void type(std::string_view s) {
        for (unsigned char c : s) ed->typeCharacter(c);
    }

    void undoAll() {
        while (ed->undo()) {}
    }

    DocumentEnvironment env;
    EditorSettings settings;
    EditorHooks hooks;
    std::unique_ptr<Document> doc;
    std::unique_ptr<Editor> ed;
};

}  // namespace tirn::editing
