// SPDX-License-Identifier: MIT
// A routine or a component that uses several roles takes them as one small
// value of references, Roles<Files, Diagnostics>, so that its signature says
// what it touches. Such a value is made from any one object that plays every
// role it names (the running program's desktop, a test's simulated one), so
// that a caller hands that object over once rather than once for each role;
// and from any Roles that names them all, so that a component hands a part of
// its own roles on to what it uses. A Roles value also stands for each of
// its roles on its own.
#pragma once

#include <tuple>
#include <type_traits>

namespace morrowlin {

// `All` plays each of `Roles`: a reference to it is one to each.
template <class All, class... Roles>
concept PlaysRoles = (std::is_convertible_v<All*, Roles*> && ...);

template <class Role, class... Others>
inline constexpr bool kOneOfRoles = (std::is_same_v<Role, Others> || ...);

template <class... Rs>
class Roles {
  // Roles<Others...> names every role this one does.
  template <class... Others>
  static constexpr bool kNamedIn = (kOneOfRoles<Rs, Others...> && ...);

 public:
  template <PlaysRoles<Rs...> All>
  Roles(All& all) : refs_(static_cast<Rs&>(all)...) {}

  template <class... Others>
  Roles(const Roles<Others...>& more) requires kNamedIn<Others...>
      : refs_(more.template Get<Rs>()...) {}

  template <class R>
  R& Get() const {
    return std::get<R&>(refs_);
  }
  // Each role on its own, for a routine that takes only that one.
  template <class R>
  requires kOneOfRoles<R, Rs...>
  operator R&() const { return Get<R>(); }

 private:
  std::tuple<Rs&...> refs_;
};

}  // namespace morrowlin
