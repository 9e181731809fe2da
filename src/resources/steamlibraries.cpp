/*
 * Collects the library folders from KeyValues text in one forward pass, without building a tree.
 * The tokenizer hands out texts and braces on demand; the reader pairs successive texts as key and
 * value, counts brace depth, and keeps a value when depth and key together mark it as a folder.
 * Malformed text is not reported: whatever still pairs up is used.
 */
#include "resources/steamlibraries.h"

#include <optional>

#include "platform/gamepath.h"

namespace tarnel {

namespace {

enum class TokenKind { Text, Open, Close, End };

struct Token {
  TokenKind kind;
  std::string text;
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

class Tokens {
 public:
  explicit Tokens(std::string_view text) : text_(text) {}

  Token Next() {
    SkipSpaceAndComments();
    if (at_ >= text_.size()) return {TokenKind::End, {}};
    const char c = text_[at_];
    if (c == '{' || c == '}') {
      ++at_;
      return {c == '{' ? TokenKind::Open : TokenKind::Close, {}};
    }
    return {TokenKind::Text, c == '"' ? Quoted() : Bare()};
  }

 private:
  void SkipSpaceAndComments() {
    while (at_ < text_.size()) {
      if (IsSpace(text_[at_])) {
        ++at_;
      } else if (text_.substr(at_, 2) == "//") {
        const size_t end = text_.find('\n', at_);
        at_ = end == std::string_view::npos ? text_.size() : end;
      } else {
        return;
      }
    }
  }

  // A quoted text; an unclosed one runs to the end of the file.
  std::string Quoted() {
    std::string text;
    ++at_;
    while (at_ < text_.size() && text_[at_] != '"') {
      char c = text_[at_++];
      if (c == '\\' && at_ < text_.size()) {
        const char escaped = text_[at_++];
        c = escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
      }
      text += c;
    }
    // Steps over the closing quote. After an unclosed text this leaves at_ one past the size,
    // which the >= test in Next still takes as the end.
    ++at_;
    return text;
  }

  std::string Bare() {
    const size_t start = at_;
    // Next has already ruled out a space, brace or quote here, so at least one character is
    // consumed and the token loop always advances.
    while (at_ < text_.size() && !IsSpace(text_[at_]) && text_[at_] != '{' && text_[at_] != '}' && text_[at_] != '"')
      ++at_;
    return std::string(text_.substr(start, at_ - start));
  }

  std::string_view text_;
  size_t at_ = 0;
};

bool IsNumber(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// A key and its text value at a depth of braces names a library folder:
// "path" inside a numbered section, or a numbered key itself in old files.
bool NamesLibrary(int depth, const std::string& key) {
  return (depth == 2 && AsciiLower(key) == "path") || (depth == 1 && IsNumber(key));
}

}  // namespace

std::vector<std::string> ReadSteamLibraryPaths(std::string_view vdfText) {
  std::vector<std::string> paths;
  Tokens tokens(vdfText);
  std::optional<std::string> key;
  int depth = 0;
  for (Token token = tokens.Next(); token.kind != TokenKind::End; token = tokens.Next()) {
    if (token.kind != TokenKind::Text) {
      // A surplus closing brace leaves the depth at 0 instead of making it negative.
      depth += token.kind == TokenKind::Open ? 1 : depth > 0 ? -1 : 0;
      // A text followed by a brace was a section name, so it must not pair with the first text
      // inside. In the header's sample "path" is met at depth 2, while the numbers under "apps"
      // pair up at depth 3 and are ignored.
      key.reset();
    } else if (!key) {
      key = std::move(token.text);
    } else {
      if (NamesLibrary(depth, *key) && !token.text.empty()) paths.push_back(std::move(token.text));
      key.reset();
    }
  }
  return paths;
}

}  // namespace tarnel
