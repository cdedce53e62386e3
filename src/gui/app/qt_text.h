// Conversions between the core's UTF-8 texts and Qt strings.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "core/app/string_table.h"

namespace tirn::gui {

inline QString toQ(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
inline std::string fromQ(const QString& s) { return s.toUtf8().toStdString(); }

// A text of the string table in the current language.
inline QString qstr(int id) { return toQ(str(id)); }

}  // namespace tirn::gui
