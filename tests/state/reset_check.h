#pragma once
// Changing a variable of any type in a way the reset must undo, and
// comparing it with its start value: the pieces of the generated reset test.
#include <cstddef>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace pelo::test {

struct StateVariable {
  bool (*change)();  // false when the test cannot change the variable
  bool (*atStart)();
  const char* name;
  const char* header;
};

template <class R, class... A>
R StubCall(A...) {
  if constexpr (!std::is_void_v<R>) return R{};
}

template <class T>
struct IsFunction : std::false_type {};
template <class R, class... A>
struct IsFunction<std::function<R(A...)>> : std::true_type {
  static std::function<R(A...)> Stub() { return &StubCall<R, A...>; }
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsUniquePtr : std::false_type {};
template <class T, class D>
struct IsUniquePtr<std::unique_ptr<T, D>> : std::true_type {};

// A function pointer becomes a stub of its type. An object pointer or an
// owning handle is left as it is: the reset may close what it points at.
template <class R, class... A>
bool Change(R (*&v)(A...)) {
  if constexpr (std::is_void_v<R> || std::is_default_constructible_v<R>) {
    v = v == &StubCall<R, A...> ? nullptr : &StubCall<R, A...>;
    return true;
  }
  return false;
}

template <class T>
bool Change(T& v) {
  if constexpr (std::is_array_v<T>) {
    return Change(v[0]);
  } else if constexpr (std::is_same_v<T, bool>) {
    v = !v;
  } else if constexpr (std::is_enum_v<T>) {
    // The lowest bit: the value stays within the bits the enumeration
    // holds, and an integer cannot overflow.
    v = static_cast<T>(static_cast<std::underlying_type_t<T>>(v) ^ 1);
  } else if constexpr (std::is_integral_v<T>) {
    v = static_cast<T>(v ^ 1);
  } else if constexpr (std::is_arithmetic_v<T>) {
    v = static_cast<T>(v + 1);
  } else if constexpr (std::is_pointer_v<T> || IsUniquePtr<T>::value) {
    return false;
  } else if constexpr (std::is_same_v<T, std::string>) {
    v += '#';
  } else if constexpr (IsFunction<T>::value) {
    if constexpr (requires { IsFunction<T>::Stub(); })
      v = v ? T{} : IsFunction<T>::Stub();
    else
      return false;
  } else if constexpr (IsOptional<T>::value) {
    if (v)
      v.reset();
    else if constexpr (std::is_default_constructible_v<typename T::value_type>)
      v.emplace();
    else
      return false;
  } else if constexpr (requires { v.emplace_back(); }) {
    v.emplace_back();
  } else if constexpr (requires { v.emplace(); }) {
    v.emplace();
  } else if constexpr (std::is_trivially_copyable_v<T>) {
    // A record: the lowest bit of its first byte flipped, which leaves a
    // leading flag or enumeration a valid value.
    reinterpret_cast<unsigned char*>(&v)[0] ^= 0x01;
  } else {
    return false;
  }
  return true;
}

template <class T>
bool Same(const T& a, const T& b) {
  if constexpr (std::is_array_v<T>) {
    for (std::size_t i = 0; i < std::extent_v<T>; ++i)
      if (!Same(a[i], b[i])) return false;
    return true;
  } else if constexpr (IsFunction<T>::value) {
    // Only emptiness can be compared.
    return static_cast<bool>(a) == static_cast<bool>(b);
  } else if constexpr (requires { a == b; }) {
    return static_cast<bool>(a == b);
  } else if constexpr (std::is_trivially_copyable_v<T>) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  } else {
    // A record holding strings or lists without a comparison of its own:
    // the test cannot see it (Change leaves it, and the test lists it).
    return true;
  }
}

}  // namespace pelo::test

extern const pelo::test::StateVariable kStateVariables[];
extern const std::size_t kStateVariableCount;
