// Reading files into documents for headless subcommands.
#include "src/tool/tool_document.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/document/document_settings_from_app.h"
#include "core/document/open_decisions.h"
#include "core/platform/file_source.h"

namespace tirn::tool {

// The caption is ignored; each message becomes one stderr line naming `file`.
int StderrReportHost::messageBox(std::string_view text, std::string_view, unsigned style) {
    std::string oneLine(text);
    for (char& c : oneLine)
        if (c == '\n') c = ' ';
    std::fprintf(stderr, "tirn-tool: %s: %s\n", file.c_str(), oneLine.c_str());
    const unsigned kind = style & 0xF;
    // Yes for yes/no questions, OK otherwise, so reading goes on without asking.
    return kind == MbYesNo || kind == MbYesNoCancel ? IdYes : IdOk;
}

// env.host points at this object's own host, so a copy of a ToolDocuments would still report
// through the original's host.
ToolDocuments::ToolDocuments() {
    env.host = &host;
    env.settings = loadEditorDocumentSettings();
}

namespace {

bool existsAsFile(const std::string& path) {
    const FileFacts facts = fileFacts(path);
    if (facts.exists && !facts.isDirectory) return true;
    // A folder reports EISDIR, a missing path ENOENT.
    std::fprintf(stderr, "tirn-tool: %s: %s\n", path.c_str(), std::strerror(facts.exists ? EISDIR : ENOENT));
    return false;
}

}  // namespace

bool ToolDocuments::readLines(const std::string& path, LineConsumer& consumer, MemoryForm& form, bool again) {
    // Set first so every message of this read names `path`.
    host.file = path;
    if (!existsAsFile(path)) return false;
    const DocumentSettings& settings = env.settings;
    const ReadOutcome read = readTextFileLines(path, readOptionsFor(settings, CodeChoice::Default), consumer);
    if (!read.ok) {
        const std::string message = openFailureMessage(path, read);
        // An empty failure message falls back to the text of ENOMEM.
        host.messageBox(message.empty() ? std::strerror(ENOMEM) : message, {}, MbOk);
        return false;
    }
    // What opening it in the editor would say beside the read-only window.
    if (opensReadOnly(read) && !again) host.messageBox(openReadOnlyMessage(read), {}, MbOk);
    // `form` is set only on success, from the detected code and the ANSI code page.
    form = memoryFormFor(read.characterCode, settings.ansiCodePage);
    return true;
}

std::unique_ptr<Document> ToolDocuments::open(const std::string& path) {
    host.file = path;
    if (!existsAsFile(path)) return nullptr;
    auto doc = std::make_unique<Document>(env);
    // No message here: openDocument has reported through the host.
    if (!doc->openDocument(path)) return nullptr;  // the host has said why
    return doc;
}

}  // namespace tirn::tool
