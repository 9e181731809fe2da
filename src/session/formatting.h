#pragma once
// How the editor shows and reads integers.
#include <cstdint>
#include <string>
#include <string_view>

namespace tarnel {

// True when `format` is literal text with exactly one integer conversion
// (d, i, u, x, X or o, with optional flags, width and precision; "%%" is
// literal text). Width and precision are kept below 100.
bool IsIntFormat(std::string_view format);

// `value` shown through `format` when it is an integer format, else
// through "%d". A user's format is never handed to printf unchecked.
std::string FormatInt(std::string_view format, int32_t value);

// Leading blanks, an optional sign, then decimal digits up to the first other
// character; no digits give 0. Values past the 32-bit range wrap.
int32_t ParseInt(std::string_view text);

}  // namespace tarnel
