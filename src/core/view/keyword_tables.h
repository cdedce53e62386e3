// The keyword file's tables turned into the view's keyword sets and block pairs,
// in the memory form of the documents they colour.
#pragma once

#include "core/app/userdata/keyword_file.h"
#include "core/view/keywords.h"
#include "core/view/text_form.h"
#include "core/view/view_options.h"

namespace tirn::view {

// The file's texts are in the system code page (ansiCodePage); UTF-8 documents
// get UTF-8 copies so that matching works on their own bytes.
Keywords keywordsFrom(const userdata::KeywordTables& tables, const ViewColours& colours, int ansiCodePage,
                      TextForm form);

}  // namespace tirn::view
