// Keeping an editor in step with the edit view it works for: the view's caret
// and selection go to the editor before a command and come back after it.
#pragma once

#include "core/editing/editor.h"
#include "core/view/edit_view.h"

namespace tirn::editing {

// The view's selection as the editor holds it: its ends, its columns and,
// for a box, the rows of the ends and the layout the view wraps lines with.
EditSelection selectionOf(const view::EditView& view);
// The editor takes the view's caret (with the columns of a free caret beyond
// the line end), its selection and its auto-format widths. Returns the
// selection handed over, for giveToView.
EditSelection takeFromView(Editor& editor, const view::EditView& view, bool autoFormat);
// The view follows the editor: rows laid out again, a stream selection the
// command made (formatted, converted or deformatted text) taken over, the
// selection ended when the editor ended it, the caret where the editor left it.
void giveToView(Editor& editor, view::EditView& view, const EditSelection& given);

}  // namespace tirn::editing
