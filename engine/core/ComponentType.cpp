/*
 * Numbers component classes from one process-wide counter and reports classes that cannot have a
 * number of their own.
 */
#include "engine/core/ComponentType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Debug.h"

namespace engine {

namespace {
int gCount = 0;
}

// Indices run from 0 without gaps, so count() is one past the highest and can size the answer
// tables in ComponentType::Is.
int ComponentType::Next() {
    return gCount++;
}

int ComponentType::count() {
    return gCount;
}

int ComponentType::Misdeclared(const char* typeName) {
    static std::set<std::string> told;
    // A repeated name skips the demangling and the log line but still gets kNone.
    if (!told.insert(typeName).second) return kNone;
    int status = 0;
    // __cxa_demangle returns malloc'ed memory, hence std::free; on failure it is null and the raw
    // name is logged.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(typeName, nullptr, nullptr, &status),
                                                    std::free);
    Debug::LogError(std::string("[Component] ") + (readable ? readable.get() : typeName) +
                    " derives from a Cloneable class without Cloneable<Self, Base>: its copies are "
                    "not of its class");
    return kNone;
}

}  // namespace engine
