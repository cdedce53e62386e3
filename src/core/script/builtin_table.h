// The fixed tables scripts see: the 120 built-in functions (name, number,
// argument kinds, result) and the 105 properties (name, number, type, writable).
#pragma once

#include <span>
#include <string_view>

namespace tirn::script {

enum class ValueType : unsigned char { Integer = 0, String = 2, Void = 4 };

struct BuiltinInfo {
    const char* name;      // upper case; the table is sorted by it
    int number;
    ValueType result;
    const char* args;      // one letter per argument: 'I' Integer, 'S' String
    bool needsEditor;      // run by the editor's own built-ins, not by the core
};

struct PropertyInfo {
    const char* name;
    ValueType type;
    bool writable;
};

std::span<const BuiltinInfo> builtinTable();
std::span<const PropertyInfo> propertyTable();  // index = property number

// Case-insensitive lookups; null / -1 when the name is unknown.
const BuiltinInfo* findBuiltin(std::string_view name);
const BuiltinInfo* builtinByNumber(int number);
int findProperty(std::string_view name);

}  // namespace tirn::script
