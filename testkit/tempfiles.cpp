/*
 * Creates and removes scratch folders, swaps environment variables for a scope, and reads or
 * writes whole files as bytes. Both classes undo their work in the destructor, and the text form
 * of WriteFile goes through the byte form. Environment changes are process-wide, so they outlast
 * nothing but the scope.
 */
#include "tempfiles.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace tarnel::kit {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = "/tmp/tarnel-test-XXXXXX";
  // mkdtemp replaces the X's inside pattern itself, so the real name is known only afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a folder under /tmp");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code form keeps a failed removal from throwing out of a destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

namespace {

void SetVariable(const std::string& name, const std::optional<std::string>& value) {
  if (value)
    setenv(name.c_str(), value->c_str(), 1);
  else
    unsetenv(name.c_str());
}

}  // namespace

ScopedEnvironment::ScopedEnvironment(
    std::initializer_list<std::pair<const char*, std::optional<std::string>>> variables) {
  for (const auto& [name, value] : variables) {
    const char* old = getenv(name);
    // Copied before SetVariable runs, which may invalidate the pointer getenv gave.
    before_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    SetVariable(name, value);
  }
}

ScopedEnvironment::~ScopedEnvironment() {
  // Backwards, so a name listed twice ends with its first saved value.
  for (auto it = before_.rbegin(); it != before_.rend(); ++it) SetVariable(it->first, it->second);
}

std::string TempDir::Join(std::string_view relative) const { return path_ + "/" + std::string(relative); }

void WriteFile(const std::string& path, std::span<const uint8_t> bytes) {
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes buffered bytes, so a late write error shows in the check below.
  file.close();
  if (!file) throw std::runtime_error("cannot write " + path);
}

void WriteFile(const std::string& path, std::string_view text) {
  WriteFile(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

Bytes ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace tarnel::kit
