#pragma once
// Readable class names for log lines ("ScoreManager", not a mangled symbol), without namespaces.

#include <string>
#include <typeinfo>

namespace engine {

std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace engine
