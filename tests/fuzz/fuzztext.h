#pragma once
// Names the fuzz targets take from their own input.
#include <string_view>

namespace fuzz {

// What lies between the first `open` and the next `close`; empty without both.
inline std::string_view Between(std::string_view text, char open, char close) {
  const size_t start = text.find(open);
  if (start == std::string_view::npos) return {};
  const size_t end = text.find(close, start + 1);
  return end == std::string_view::npos ? std::string_view() : text.substr(start + 1, end - start - 1);
}

}  // namespace fuzz
