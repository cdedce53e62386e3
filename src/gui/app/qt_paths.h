// File names between the core and Qt: bytes in the locale's encoding, as
// Linux keeps them, never reinterpreted as UTF-8.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <string>

namespace tirn::gui {

inline QString qpath(const std::string& p) { return QFile::decodeName(QByteArray::fromStdString(p)); }
inline std::string spath(const QString& p) { return QFile::encodeName(p).toStdString(); }
// The process's current folder, ending with "/".
inline std::string currentFolder() { return spath(QDir::currentPath()) + "/"; }

}  // namespace tirn::gui
