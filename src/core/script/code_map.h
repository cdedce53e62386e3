// Where each stretch of a compiled script's code came from: procedure, source
// file and line by code address. Kept beside the image, never written to it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tirn::script {

struct SourcePlace {
    std::string procedure;  // as declared in the source ("Main", "Fact")
    std::string file;       // the source or include file's name, without folders
    int line = 0;           // 1-based
};

class CodeMap {
public:
    // Names a procedure or a file; returns its number for addRow.
    int addProcedure(std::string name);
    int addFile(std::string path);
    // The code from `address` on was made from this procedure's `line` of
    // `file`. Rows come in increasing address order; a row at the address of
    // the last one replaces it (that line produced no code).
    void addRow(uint32_t address, int procedure, int file, int line);

    bool empty() const { return rows_.empty(); }
    // The row covering `address`: the last one at or before it.
    std::optional<SourcePlace> find(uint32_t address) const;

private:
    struct Row {
        uint32_t address;
        int procedure, file, line;
    };
    std::vector<Row> rows_;
    std::vector<std::string> procedures_, files_;
};

}  // namespace tirn::script
