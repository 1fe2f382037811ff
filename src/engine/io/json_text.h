#pragma once
// Plain facts about a JSON text for the game's readers' messages and limits. How deeply a JSON
// text nests its arrays and objects, found by one pass over the text before
// any parser or reader walks it. The game's readers (and the configuration's merge) recurse
// through the values they read, so a file nested 300 000 levels deep would exhaust the stack
// instead of being refused; every reader first checks the depth against what a valid file of
// its kind can have.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// The deepest nesting of arrays and objects in `text` (0 for a lone number or text, 1 for
/// "[1, 2]"), counting brackets outside strings only. Stops counting past `limit`: the answer
/// is then limit + 1. Malformed text is measured as far as its brackets go; the parser refuses
/// it afterwards.
size_t JsonNestingDepth(std::string_view text, size_t limit);

/// The nesting most JSON files of the game may have: configuration, catalogue, items. Level
/// scenes allow more (their objects nest 32 levels deep).
constexpr size_t kMaxJsonDepth = 64;

/// "line L, column C" (both from 1) of a byte offset into `text` (from 1, as the JSON parser
/// counts).
std::string JsonTextPosition(std::string_view text, size_t byte);

/// What a JSON syntax error at `byte` (the parser's offset) means, in a plain sentence for a
/// player or a level designer: "the text ends too early (line 3, column 1)" or "there is a
/// mistake at line 3, column 14". The parser's own wording belongs in the log only.
std::string JsonSyntaxProblem(std::string_view text, size_t byte);

}  // namespace engine
