/*
 * Turns a mangled type name into the bare class name without its namespaces.
 */
#include "core/mono_singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string SingletonClassName(const char* mangledName) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so std::free must release it, not delete.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangledName;
  // Only the last component: "catchfall::LevelManager" reads "LevelManager".
  if (size_t colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}
