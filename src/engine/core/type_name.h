#pragma once
// Readable class names for messages.

#include <string>
#include <typeinfo>

namespace engine {

/// The plain class name of a type, without namespaces ("LevelManager", not
/// "catchfall::LevelManager"); the raw name when it cannot be demangled.
std::string ClassName(const std::type_info& type);

}  // namespace engine
