/*
 * Puts bounds on what is read from disk and parsed. ReadFile checks type and size before it
 * allocates, Inside and Contains resolve both paths and compare them through Under, and ParseJson
 * runs JsonDepth ahead of the library's parser. The methods keep no state and ReadFile does not
 * check the folder, so a caller that needs both calls Inside as well. Where a method takes `why`,
 * it writes it only on failure.
 */
#include "engine/OutsideInput.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <system_error>

bool OutsideInput::ReadFile(const std::string& path, size_t maxBytes, std::string& text, std::string& why) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    why = "cannot be read";
    return false;
  }
  // Tested before the file is opened, because opening a pipe can block until something writes to
  // it.
  if (!S_ISREG(st.st_mode)) {
    why = "is not a regular file";
    return false;
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    why = "is " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(maxBytes) + " allowed";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = "cannot be read";
    return false;
  }
  // One byte past the size seen tells a file that grew since it was looked at.
  text.assign(static_cast<size_t>(st.st_size) + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file seen at 10 bytes is asked for 11: gcount is 10 if it is unchanged and 11 if it grew.
  // Stopping at the end of the file sets the fail bit too, so only bad() below means a read error.
  text.resize(static_cast<size_t>(in.gcount()));
  if (in.bad()) {
    why = "cannot be read";
    return false;
  }
  if (text.size() > static_cast<size_t>(st.st_size)) {
    why = "grew while it was read";
    return false;
  }
  return true;
}

namespace {
// Compares whole path components, not characters, so /data/levels is under /data but /database is
// not. Equal paths count as under.
bool Under(const std::filesystem::path& base, const std::filesystem::path& target) {
  auto b = base.begin(), t = target.begin();
  for (; b != base.end(); ++b, ++t)
    if (t == target.end() || *t != *b) return false;
  return true;
}
}  // namespace

bool OutsideInput::Inside(const std::string& root, const std::string& path, std::string& why) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path base = fs::canonical(root, ec);
  if (ec) {
    why = "the folder " + root + " cannot be found";
    return false;
  }
  // canonical fails for a path that does not exist, so a file still to be created is refused here.
  const fs::path target = fs::canonical(path, ec);
  if (ec) {
    why = "cannot be found";
    return false;
  }
  if (!Under(base, target)) {
    why = "leads outside " + root;
    return false;
  }
  if (!fs::is_regular_file(target, ec)) {
    why = "is not a regular file";
    return false;
  }
  return true;
}

bool OutsideInput::Contains(const std::string& root, const std::string& path) {
  // Two codes, because a success on the second path would clear a failure on the first.
  std::error_code ec, ec2;
  const auto base = std::filesystem::canonical(root, ec), target = std::filesystem::canonical(path, ec2);
  return !ec && !ec2 && Under(base, target);
}

int OutsideInput::JsonDepth(std::string_view text, int stopAt) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // A backslash covers just the one character after it, so an escaped quote stays inside the
      // string, while a quote after an escaped backslash ends it.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Only a new maximum is compared with stopAt: in [[1],[2]] the second inner bracket reaches
      // 2 again and changes nothing.
      if (++depth > deepest && (deepest = depth) >= stopAt) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A stray closing bracket at depth 0 is ignored; a negative count would make later nesting
      // look shallower than it is.
      --depth;
    }
  }
  return deepest;
}

nlohmann::json OutsideInput::ParseJson(std::string_view text, size_t maxBytes, std::string& why, int maxDepth) {
  if (text.size() > maxBytes) {
    why = "is " + std::to_string(text.size()) + " bytes, more than the " + std::to_string(maxBytes) + " allowed";
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  // With maxDepth 3, three levels pass and the fourth opening bracket ends the scan.
  if (JsonDepth(text, maxDepth + 1) > maxDepth) {
    why = "is nested more than " + std::to_string(maxDepth) + " levels deep";
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) why = "is not JSON (a syntax error)";
  return doc;
}
