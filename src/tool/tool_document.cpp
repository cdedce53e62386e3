// Reading files into documents for headless subcommands.
#include "src/tool/tool_document.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/document/document_settings_from_app.h"
#include "core/platform/file_source.h"

namespace tirn::tool {

int StderrReportHost::messageBox(std::string_view text, std::string_view, unsigned style) {
    std::string oneLine(text);
    for (char& c : oneLine)
        if (c == '\n') c = ' ';
    std::fprintf(stderr, "tirn-tool: %s: %s\n", file.c_str(), oneLine.c_str());
    const unsigned kind = style & 0xF;
    return kind == MbYesNo || kind == MbYesNoCancel ? IdYes : IdOk;
}

ToolDocuments::ToolDocuments() {
    env.host = &host;
    env.settings = loadEditorDocumentSettings();
}

std::unique_ptr<Document> ToolDocuments::open(const std::string& path) {
    host.file = path;
    const FileFacts facts = fileFacts(path);
    if (!facts.exists || facts.isDirectory) {
        std::fprintf(stderr, "tirn-tool: %s: %s\n", path.c_str(), std::strerror(facts.exists ? EISDIR : ENOENT));
        return nullptr;
    }
    auto doc = std::make_unique<Document>(env);
    if (!doc->openDocument(path)) return nullptr;  // the host has said why
    return doc;
}

}  // namespace tirn::tool
