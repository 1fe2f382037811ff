#pragma once
// Small text helpers for building request addresses and for keeping their secret parts out of
// the log. They need no network library, so they can be used and tested anywhere.

#include <string>
#include <string_view>
#include <vector>

namespace engine::Url {

/// Percent-encodes one path segment: every byte except the unreserved characters
/// A-Z a-z 0-9 - . _ ~ becomes "%XX" (upper-case hex). Text is taken as UTF-8 bytes, so a
/// non-ASCII name becomes the escapes of its UTF-8 encoding. "/" is escaped too, so the result
/// never adds a path level.
std::string EscapeSegment(std::string_view text);

/// Replaces every occurrence of each non-empty secret, and of its escaped form, by "***".
/// Longer secrets are replaced first, so a secret that contains another is masked whole. The
/// user name and password of every address in the text are masked too (MaskUserInfo).
std::string Mask(std::string_view text, const std::vector<std::string>& secrets);

/// Every address of the text with a user name or password in it ("https://user:password@host/")
/// with those replaced by "***" ("https://***@host/"); the rest of the text as it is.
std::string MaskUserInfo(std::string_view text);

}  // namespace engine::Url
