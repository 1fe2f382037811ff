/*
 * Escapes text for use in an address and hides secrets in text that goes to logs. Mask replaces
 * each secret both as given and as EscapeSegment writes it, then passes the result through
 * MaskUserInfo, which hides user names and passwords even when they are not listed as secrets.
 */
#include "engine/net/url.h"

#include <algorithm>

namespace engine::Url {
namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

void ReplaceAll(std::string& text, const std::string& what, std::string_view with) {
  // An empty string is found at every position, so the loop would never end.
  if (what.empty()) return;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) {
    text.replace(at, what.size(), with);
    at += with.size();
  }
}

}  // namespace

std::string EscapeSegment(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // A negative char would make the shift below index outside kHex; as unsigned, byte 0xE9 gives
    // %E9.
    auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string Mask(std::string_view text, const std::vector<std::string>& secrets) {
  std::vector<std::string> forms;
  for (const auto& secret : secrets) {
    if (secret.empty()) continue;
    forms.push_back(secret);
    std::string escaped = EscapeSegment(secret);
    if (escaped != secret) forms.push_back(std::move(escaped));
  }
  // Longest first: if abc were replaced before abcdef, the tail def would stay readable.
  std::sort(forms.begin(), forms.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  std::string out(text);
  for (const auto& form : forms) ReplaceAll(out, form, "***");
  return MaskUserInfo(out);
}

std::string MaskUserInfo(std::string_view text) {
  std::string out(text);
  // Each "://" starts an authority that runs to the first "/", "?", "#", blank, quote or the
  // end; a user name and password sit before its last "@".
  for (size_t at = out.find("://"); at != std::string::npos; at = out.find("://", at)) {
    const size_t start = at + 3;
    size_t end = start;
    while (end < out.size() &&
           std::string_view("/?#\"' \t\r\n<>").find(out[end]) == std::string_view::npos)
      ++end;
    const size_t userEnd = out.rfind('@', end == start ? start : end - 1);
    if (userEnd != std::string::npos && userEnd >= start && userEnd < end) {
      out.replace(start, userEnd - start, "***");
      // The replacement changes the length: for user:pw@h with start 7, userEnd is 14 and end goes
      // from 16 to 12, still just past h.
      end = start + 3 + (end - userEnd);
    }
    at = end;
  }
  return out;
}

}  // namespace engine::Url
