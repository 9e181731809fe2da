#pragma once
// Single-value fields are bound to the saved game by the control's tag alone.
//   integer: section = tag mod 100, offset = tag div 100, 4 bytes big-endian
//   text:    section = tag mod 100, offset = tag div 10000,
//            length  = (tag div 100) mod 100
#include <cstddef>

namespace tarnel {

struct IntField {
  int section;
  size_t offset;
};

struct TextField {
  int section;
  size_t offset;
  size_t length;
};

constexpr IntField DecodeIntTag(int tag) { return {tag % 100, static_cast<size_t>(tag / 100)}; }

constexpr TextField DecodeTextTag(int tag) {
  return {tag % 100, static_cast<size_t>(tag / 10000), static_cast<size_t>(tag / 100 % 100)};
}

}  // namespace tarnel
