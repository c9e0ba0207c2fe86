#pragma once
// SK_METHODS declares which methods of a behaviour can be called by name (Invoke, SendMessage, tween
// receivers). Put it in the class body:
//   class Shoot : public engine::Cloneable<Shoot> {
//   public:
//       void CanShootAgain();
//       SK_METHODS(Shoot, CanShootAgain, ThreeBulletsEnd)
//   };
// Names not listed here are passed on to the base class (SkBase), ending in Behaviour which knows none.

#include <string_view>

#define SK_METHODS_PARENS ()
#define SK_METHODS_EXPAND(...) SK_METHODS_EXPAND4(SK_METHODS_EXPAND4(SK_METHODS_EXPAND4(__VA_ARGS__)))
#define SK_METHODS_EXPAND4(...) SK_METHODS_EXPAND3(SK_METHODS_EXPAND3(SK_METHODS_EXPAND3(__VA_ARGS__)))
#define SK_METHODS_EXPAND3(...) SK_METHODS_EXPAND2(SK_METHODS_EXPAND2(SK_METHODS_EXPAND2(__VA_ARGS__)))
#define SK_METHODS_EXPAND2(...) SK_METHODS_EXPAND1(SK_METHODS_EXPAND1(SK_METHODS_EXPAND1(__VA_ARGS__)))
#define SK_METHODS_EXPAND1(...) __VA_ARGS__
#define SK_METHODS_FOR_EACH(macro, ...) \
    __VA_OPT__(SK_METHODS_EXPAND(SK_METHODS_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define SK_METHODS_FOR_EACH_HELPER(macro, a1, ...) \
    macro(a1) __VA_OPT__(SK_METHODS_FOR_EACH_AGAIN SK_METHODS_PARENS(macro, __VA_ARGS__))
#define SK_METHODS_FOR_EACH_AGAIN() SK_METHODS_FOR_EACH_HELPER

#define SK_METHODS_CASE(method)    \
    if (skMethodName == #method) { \
        this->method();            \
        return true;               \
    }

#define SK_METHODS(Class, ...)                                              \
    bool CallMethod(std::string_view skMethodName) override {               \
        static_assert(sizeof(Class) > 0, "SK_METHODS names its own class"); \
        SK_METHODS_FOR_EACH(SK_METHODS_CASE, __VA_ARGS__)                   \
        return SkBase::CallMethod(skMethodName);                            \
    }
