// SPDX-License-Identifier: MIT
// A routine that uses several roles takes them as a small struct of
// references, so that its signature says what it touches. Such a struct is
// made from any one object that plays every role it holds (the running
// program's desktop, a test's simulated one), so that a caller hands that
// object over once rather than once for each role.
#pragma once

#include <type_traits>

namespace morrowlin {

// `All` plays each of `Roles`: a reference to it is one to each.
template <class All, class... Roles>
concept PlaysRoles = (std::is_convertible_v<All*, Roles*> && ...);

}  // namespace morrowlin
