/*
 * Turns the text of a message file into numbered records and looks texts up by number. Parsing
 * takes brace groups three at a time, sorts the records, converts their texts and only then
 * replaces what the MessageFile held. GetText depends on that order for its binary search. The
 * name table functions fill their entries through GetText, either from a MessageFile the caller
 * passes in or from a temporary one loaded for the purpose.
 */
#include "gamedata/messagefile.h"

#include <algorithm>
#include <optional>

#include "gamedata/stringlist.h"

namespace tarnel {

namespace {

// Positions of a group's "{" and "}".
struct BraceGroup {
  size_t open = 0;
  size_t close = 0;

  std::string_view ContentOf(std::string_view data) const { return data.substr(open + 1, close - open - 1); }
};

// The first group opening at or after `from`. A "{" in the last two bytes is
// never taken; a "{" without a "}" after it ends the scan.
std::optional<BraceGroup> NextGroup(std::string_view data, size_t from) {
  // Without this check the subtraction below would wrap round for data of 0 or 1 byte. Of the
  // three bytes "{1}" only the first can open a group, which is just enough.
  if (data.size() < 2) return std::nullopt;
  const std::string_view openable = data.substr(0, data.size() - 2);
  const size_t open = openable.find('{', from);
  if (open == std::string_view::npos) return std::nullopt;
  const size_t close = data.find('}', open + 1);
  if (close == std::string_view::npos) return std::nullopt;
  return BraceGroup{open, close};
}

// The record whose first group opens at or after `from`; `from` moves to
// its last "}". Nothing when the data ends before the record is complete.
std::optional<MessageRecord> NextRecord(std::string_view data, size_t& from) {
  const auto number = NextGroup(data, from);
  if (!number) return std::nullopt;
  // The search resumes on the previous group's "}", which cannot match "{", so a group that
  // follows directly, as in "}{", is still found.
  const auto sound = NextGroup(data, number->close);
  if (!sound) return std::nullopt;
  const auto text = NextGroup(data, sound->close);
  if (!text) return std::nullopt;
  // Moves only once all three groups are there, and always forward, so the loop in ParseMessages
  // comes to an end.
  from = text->close;
  return MessageRecord{ReadLeadingInt(number->ContentOf(data)), std::string(sound->ContentOf(data)),
                       std::string(text->ContentOf(data))};
}

// Converts in place up to the first zero byte; what follows it stays as read. The cast to uint8_t
// keeps bytes from 128 up from becoming negative indices where char is signed.
void ConvertText(std::string& text, const ConversionTable& table) {
  for (char& c : text) {
    if (c == '\0') return;
    c = static_cast<char>(table[static_cast<uint8_t>(c)]);
  }
}

}  // namespace

void MessageFile::ClearMessages() {
  records.clear();
  count = 0;
}

void ParseMessages(MessageFile& messages, std::string_view data, const ConversionTable* conversion) {
  std::vector<MessageRecord> found;
  size_t from = 0;
  while (auto record = NextRecord(data, from)) found.push_back(std::move(*record));
  const auto byNumber = [](const MessageRecord& a, const MessageRecord& b) { return a.number < b.number; };
  // The game's files come in order: sorting them again would only move strings.
  if (!std::is_sorted(found.begin(), found.end(), byNumber)) std::stable_sort(found.begin(), found.end(), byNumber);
  if (conversion)
    for (MessageRecord& record : found) ConvertText(record.text, *conversion);
  // ClearMessages leaves notFoundText alone, so a reload keeps the caller's choice. count is then
  // taken from the new vector so that both agree.
  messages.ClearMessages();
  messages.records = std::move(found);
  messages.count = static_cast<int32_t>(messages.records.size());
}

void ParseMessages(MessageFile& messages, std::span<const uint8_t> data, const ConversionTable* conversion) {
  ParseMessages(messages, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), conversion);
}

Outcome LoadMessageFile(MessageFile& messages, FileFinder& finder, std::string_view relativePath,
                        const ConversionTable* conversion) {
  const auto bytes = finder.LoadFile(relativePath);
  if (!bytes) return MissingDataFile(relativePath);
  ParseMessages(messages, *bytes, conversion);
  return {};
}

// With the numbers 100, 101, 101, 105 a search for 101 looks at position (0 + 3) / 2 = 1 first and
// answers that record. The reference points into `messages` and lasts only as long as its records
// and notFoundText are left unchanged.
const std::string& GetText(const MessageFile& messages, int32_t number) {
  int64_t low = 0;
  // The smaller of the two public counts bounds the search, so a count above the vector's size
  // cannot lead past its end. Without records high is -1 and the loop is skipped.
  int64_t high = std::min<int64_t>(messages.count, static_cast<int64_t>(messages.records.size())) - 1;
  while (low <= high) {
    const int64_t mid = (low + high) / 2;
    const MessageRecord& record = messages.records[static_cast<size_t>(mid)];
    if (number < record.number)
      high = mid - 1;
    else if (number > record.number)
      low = mid + 1;
    else
      return record.text;
  }
  return messages.notFoundText;
}

void FillNameTable(std::span<std::string> table, MessageFile& messages, int32_t firstNumber) {
  // This outlasts the call: later lookups in the same MessageFile answer the error text too.
  messages.notFoundText = kErrorText;
  for (size_t i = 0; i < table.size(); ++i)
    table[i] = GetText(messages, static_cast<int32_t>(firstNumber + static_cast<int64_t>(i)));
}

void FillNameTable(std::vector<std::string>& table, int32_t count, MessageFile& messages, int32_t firstNumber) {
  // A negative count gives an empty table.
  table.resize(static_cast<size_t>(std::max(count, 0)));
  FillNameTable(std::span<std::string>(table), messages, firstNumber);
}

void LoadNameTable(std::span<std::string> table, FileFinder& finder, std::string_view relativePath, int32_t firstNumber,
                   const ConversionTable* conversion) {
  MessageFile messages;
  // The outcome can be dropped: after a failed load the local MessageFile has no records, so each
  // lookup misses and the table fills with the error text.
  LoadMessageFile(messages, finder, relativePath, conversion);
  FillNameTable(table, messages, firstNumber);
}

void LoadNameTable(std::vector<std::string>& table, int32_t count, FileFinder& finder, std::string_view relativePath,
                   int32_t firstNumber, const ConversionTable* conversion) {
  table.resize(static_cast<size_t>(std::max(count, 0)));
  LoadNameTable(std::span<std::string>(table), finder, relativePath, firstNumber, conversion);
}

}  // namespace tarnel
