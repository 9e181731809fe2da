#include "lzssencoder.h"

#include <algorithm>
#include <stdexcept>

namespace tarnel::kit {
namespace {

constexpr int kRingSize = 4096;
constexpr int kPrefill = 4078;  // spaces at ring positions 0..4077
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 18;
constexpr int kMaxChain = 64;
constexpr int kHashBits = 15;
constexpr size_t kMaxCount = 0x7FFF;

struct Match {
  int source = 0;  // stream index
  int length = 0;
};

// Writes flag bytes and the items they describe.
class GroupWriter {
 public:
  explicit GroupWriter(Bytes& out) : out_(out) {}

  void Literal(uint8_t byte) {
    StartItem(true);
    out_.push_back(byte);
  }

  void Reference(int ringPosition, int length) {
    StartItem(false);
    out_.push_back(static_cast<uint8_t>(ringPosition & 0xFF));
    out_.push_back(static_cast<uint8_t>(((ringPosition >> 4) & 0xF0) | (length - kMinMatch)));
  }

 private:
  void StartItem(bool literal) {
    if (items_ == 8) {
      flagAt_ = out_.size();
      out_.push_back(0);
      items_ = 0;
    }
    if (literal) out_[flagAt_] |= static_cast<uint8_t>(1u << items_);
    ++items_;
  }

  Bytes& out_;
  size_t flagAt_ = 0;
  int items_ = 8;
};

// The block is seen as one stream: the 4078 spaces the ring starts with, then
// the input. Stream index i lands on ring position i % 4096, so a source at
// most 4096 bytes back still holds its byte when the decoder reads it, also
// while an overlapping reference reads bytes it has just written. Ring
// positions 4078..4095 hold nothing known until the block's first bytes reach
// them; they have no stream index below 4078 and so are never a source early.
class BlockEncoder {
 public:
  explicit BlockEncoder(std::span<const uint8_t> input) : stream_(kPrefill, ' '), head_(size_t{1} << kHashBits, -1) {
    stream_.insert(stream_.end(), input.begin(), input.end());
    prev_.assign(stream_.size(), -1);
  }

  Bytes Encode() {
    Bytes out;
    GroupWriter writer(out);
    const int size = static_cast<int>(stream_.size());
    int pos = kPrefill;
    while (pos < size) {
      InsertUpTo(pos);
      Match match = LongestMatch(pos);
      if (match.length >= kMinMatch && match.length < kMaxMatch) {
        // Lazy step: a longer match one byte later is worth a literal now.
        InsertUpTo(pos + 1);
        if (LongestMatch(pos + 1).length > match.length) match.length = 0;
      }
      if (match.length >= kMinMatch) {
        writer.Reference(match.source % kRingSize, match.length);
        pos += match.length;
      } else {
        writer.Literal(stream_[pos]);
        ++pos;
      }
    }
    return out;
  }

 private:
  uint32_t Hash(int pos) const {
    uint32_t key = (uint32_t{stream_[pos]} << 16) | (uint32_t{stream_[pos + 1]} << 8) | stream_[pos + 2];
    return (key * 2654435761u) >> (32 - kHashBits);
  }

  // Puts every stream index below `end` into the hash chains.
  void InsertUpTo(int end) {
    const int size = static_cast<int>(stream_.size());
    for (; inserted_ < end; ++inserted_) {
      if (inserted_ + 2 >= size) continue;
      uint32_t h = Hash(inserted_);
      prev_[inserted_] = head_[h];
      head_[h] = inserted_;
    }
  }

  Match LongestMatch(int pos) const {
    Match best;
    const int limit = std::min(kMaxMatch, static_cast<int>(stream_.size()) - pos);
    if (limit < kMinMatch) return best;
    const int oldest = pos - kRingSize;
    int chain = kMaxChain;
    for (int c = head_[Hash(pos)]; c >= 0 && c >= oldest && chain > 0; c = prev_[c], --chain) {
      if (stream_[c + best.length] != stream_[pos + best.length]) continue;
      int length = 0;
      while (length < limit && stream_[c + length] == stream_[pos + length]) ++length;
      if (length > best.length) {
        best = {c, length};
        if (length == limit) break;
      }
    }
    if (best.length < kMinMatch) best.length = 0;
    return best;
  }

  std::vector<uint8_t> stream_;
  std::vector<int> head_;
  std::vector<int> prev_;
  int inserted_ = 0;
};

}  // namespace

Bytes LzssEncodeBlock(std::span<const uint8_t> input) { return BlockEncoder(input).Encode(); }

void AppendLzssBlock(Bytes& out, std::span<const uint8_t> input) {
  if (input.empty()) throw std::invalid_argument("an LZSS block needs at least one byte");
  Bytes block = LzssEncodeBlock(input);
  if (block.size() > kMaxCount) throw std::length_error("LZSS block too long for its count");
  PutU16(out, static_cast<uint16_t>(block.size()));
  PutBytes(out, block);
}

void AppendStoredBlock(Bytes& out, std::span<const uint8_t> input) {
  if (input.empty()) throw std::invalid_argument("a stored block needs at least one byte");
  if (input.size() > kMaxCount) throw std::length_error("stored block too long for its count");
  PutU16(out, static_cast<uint16_t>(0x8000 | input.size()));
  PutBytes(out, input);
}

Bytes EncodeBlocks(std::span<const uint8_t> data, const BlockOptions& options) {
  if (options.blockSize == 0) throw std::invalid_argument("block size 0");
  Bytes out;
  size_t index = 0;
  for (size_t at = 0; at < data.size(); at += options.blockSize, ++index) {
    auto piece = data.subspan(at, std::min(options.blockSize, data.size() - at));
    BlockKind kind = options.plan.empty() ? BlockKind::Lzss : options.plan[index % options.plan.size()];
    if (kind == BlockKind::Stored) {
      AppendStoredBlock(out, piece);
    } else {
      AppendLzssBlock(out, piece);
    }
  }
  if (options.terminator) PutU16(out, 0);
  return out;
}

}  // namespace tarnel::kit
