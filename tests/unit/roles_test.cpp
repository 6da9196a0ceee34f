// SPDX-License-Identifier: MIT
// Roles handed as one value: made from the desktop that plays them all, or
// from a value that names them all, and never from one that lacks a role.
#include "platform/roles.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "platform/sim/sim_desktop.h"
#include "sim_fixture.h"

namespace morrowlin {
namespace {

using Two = Roles<Files, Diagnostics>;
using Three = Roles<Tray, Files, Diagnostics>;

static_assert(std::is_convertible_v<sim::SimDesktop&, Three>, "the desktop plays every role");
static_assert(std::is_convertible_v<Three, Two>, "a part of the roles is handed on");
static_assert(!std::is_convertible_v<Two, Three>,
              "a value that lacks the tray cannot stand for it");
static_assert(!std::is_convertible_v<Files&, Two>, "one role does not play the others");
static_assert(std::is_convertible_v<Three, Files&>, "each role stands on its own");
static_assert(!std::is_convertible_v<Two, Tray&>, "a role not named is not there");

class RolesTest : public testing::SimDesktopTest {};

TEST_F(RolesTest, EveryRoleHandedOnIsTheDesktopsOwn) {
  const Three three = desktop_;
  const Two two = three;
  Files& files = two;
  EXPECT_EQ(&files, static_cast<Files*>(&desktop_));
  EXPECT_EQ(&two.Get<Diagnostics>(), static_cast<Diagnostics*>(&desktop_));
  EXPECT_EQ(&three.Get<Tray>(), static_cast<Tray*>(&desktop_));
  two.Get<Diagnostics>().Log("through the roles");
  ASSERT_EQ(desktop_.LogLines().size(), 1u);
  EXPECT_EQ(desktop_.LogLines()[0], "through the roles");
}

}  // namespace
}  // namespace morrowlin
