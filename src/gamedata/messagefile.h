#pragma once
// Message files (.msg): numbered texts, each record three brace groups in a
// row, "{number}{sound}{text}". Anything outside the groups is skipped up to
// the next "{". A group runs to the first "}" after its "{": no escapes, no
// trimming, line breaks kept.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "resources/filefinder.h"

namespace tarnel {

// Entry b is the byte that replaces byte b in message texts.
using ConversionTable = std::array<uint8_t, 256>;

// The not-found text of every message file the editor keeps, and of the
// entries of name tables whose message is missing.
inline constexpr std::string_view kErrorText = "**ERROR**";

struct MessageRecord {
  int32_t number = 0;
  std::string sound;  // kept exactly as read, never converted
  std::string text;   // converted by the table the file was read with
};

class MessageFile {
 public:
  std::string notFoundText;            // answered for numbers the file lacks
  std::vector<MessageRecord> records;  // ascending by number; equal numbers in file order
  int32_t count = 0;

  // Drops the records; notFoundText stays.
  void ClearMessages();
};

// Its records replace the old ones; refused when the file is not found, the
// MessageFile then untouched. `conversion` may be null.
Outcome LoadMessageFile(MessageFile& messages, FileFinder& finder, std::string_view relativePath,
                        const ConversionTable* conversion);

// Replaces the records by those found in `data`.
void ParseMessages(MessageFile& messages, std::span<const uint8_t> data, const ConversionTable* conversion);
void ParseMessages(MessageFile& messages, std::string_view data, const ConversionTable* conversion);

// The text of the record numbered `number`, or notFoundText. Among records
// with equal numbers the binary search answers the one it meets first.
const std::string& GetText(const MessageFile& messages, int32_t number);

// Entry i becomes the text of message firstNumber + i of the file, or
// "**ERROR**" (every entry, when the file is not found).
void LoadNameTable(std::span<std::string> table, FileFinder& finder, std::string_view relativePath, int32_t firstNumber,
                   const ConversionTable* conversion);
// The same for a table resized to `count` entries.
void LoadNameTable(std::vector<std::string>& table, int32_t count, FileFinder& finder, std::string_view relativePath,
                   int32_t firstNumber, const ConversionTable* conversion);

// Sets the file's notFoundText to "**ERROR**", then entry i becomes the text
// of message firstNumber + i.
void FillNameTable(std::span<std::string> table, MessageFile& messages, int32_t firstNumber);
void FillNameTable(std::vector<std::string>& table, int32_t count, MessageFile& messages, int32_t firstNumber);

}  // namespace tarnel
