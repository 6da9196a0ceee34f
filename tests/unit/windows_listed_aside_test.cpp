// SPDX-License-Identifier: MIT
#include "capture/overlay/windows_listed_aside.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/sim/sim_windowing.h"

namespace morrowlin {
namespace {

// Windows that say on which thread they were listed, or fail to be.
class ListingWindows : public sim::SimWindowing {
 public:
  explicit ListingWindows(bool fails) : fails_(fails) {}
  // The calling thread is recorded before the failure check, so listedOn_ is set even when listing
  // throws.
  std::vector<WindowRecord> ListWindows() override {
    listedOn_ = std::this_thread::get_id();
    if (fails_) throw std::runtime_error("no windows");
    return SimWindowing::ListWindows();
  }
  // The listing writes this and the test reads it after Take; a default-constructed id would mean
  // the listing never ran.
  std::thread::id listedOn_;

 private:
  bool fails_;
};

TEST(WindowsListedAside, HandsOverTheWindowsListedOnAnotherThread) {
  ListingWindows windowing(false);
  WindowRecord editor;
  editor.handle = 0x4242;
  editor.bounds = PixelRect{200, 100, 300, 200};
  // The second record is default-constructed, so the expected count is two and an empty record
  // must be handed over too.
  windowing.SetWindows({editor, WindowRecord{}});
  WindowsListedAside aside(windowing);
  // The size and field checks show that the listed records come back unchanged, with the editor
  // first.
  const std::vector<WindowRecord> windows = aside.Take();
  ASSERT_EQ(windows.size(), 2U);
  EXPECT_EQ(windows[0].handle, editor.handle);
  EXPECT_EQ(windows[0].bounds, editor.bounds);
  // The listing must have run on a thread other than the test's own.
  EXPECT_NE(windowing.listedOn_, std::this_thread::get_id());
}

TEST(WindowsListedAside, ThrowsWhatTheListingThrewToWhoTakesIt) {
  ListingWindows windowing(true);
  WindowsListedAside aside(windowing);
  // The runtime_error thrown inside ListWindows must come out of Take; the constructor sits
  // outside the check, so a throw there fails the test.
  EXPECT_THROW(aside.Take(), std::runtime_error);
}

}  // namespace
}  // namespace morrowlin
