#pragma once
// Game texts are single bytes; each byte becomes the character of the same
// code (Latin-1), so a conversion table's output reaches the screen unchanged
// and typed text goes back byte for byte. The program's own texts (language
// files included) are UTF-8, and paths are shown as the file system encodes
// their names.
#include <QFile>
#include <QString>
#include <string>
#include <string_view>

namespace tarnel::views {

inline QString GameText(std::string_view bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline std::string GameBytes(const QString& text) { return text.toLatin1().toStdString(); }

inline QString UiText(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline QString PathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

inline std::string PathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace tarnel::views
