#pragma once
// Game texts are single bytes; each byte becomes the character of the same
// code (Latin-1), so a conversion table's output reaches the screen unchanged
// and typed text goes back byte for byte.
#include <QString>
#include <string>
#include <string_view>

namespace tarnel::views {

inline QString GameText(std::string_view bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline std::string GameBytes(const QString& text) { return text.toLatin1().toStdString(); }

}  // namespace tarnel::views
