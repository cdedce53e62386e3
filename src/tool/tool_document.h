// Opening a file as the editor does, for the subcommands that read documents
// without a window: messages go to stderr, prefixed by the file.
#pragma once

#include <memory>
#include <string>

#include "core/document/document.h"
#include "core/document/text_reader.h"
#include "core/host.h"

namespace tirn::tool {

// Prints message boxes as "tirn-tool: FILE: TEXT"; questions are answered yes.
class StderrReportHost : public Host {
public:
    std::string file;
    int messageBox(std::string_view text, std::string_view caption, unsigned style) override;
};

// A reading context: the editor's document settings from its INI file and a host.
struct ToolDocuments {
    ToolDocuments();
    StderrReportHost host;
    DocumentEnvironment env;
    // The document of `path`, or nullptr after printing why it cannot be read.
    std::unique_ptr<Document> open(const std::string& path);
    // Hands the lines of `path` to `consumer` as opening it would read them,
    // without building a document, and gives their memory form; false after
    // printing why it cannot be read. `again`: a second read of the same file,
    // which says nothing more about it.
    bool readLines(const std::string& path, LineConsumer& consumer, MemoryForm& form, bool again = false);
};

}  // namespace tirn::tool
