/*
 * Checks when a session bus might be reachable and what happens to the environment when none is.
 * The first test hands address and runtime folder straight to SessionBusMayBeThere; the second
 * sets the process environment and reads back what DeclineSessionBusLaunch leaves there.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/sdl/session_bus.h"
#include "support/saved_variable.h"
#include "support/temporary_directory.h"

namespace molvex {
namespace {

// A bus the library could find is never declined, whatever is at its place.
TEST(SessionBusMayBeThere, OnlyWhereNoneIsNamedAndNothingIsAtTheUsualPlace) {
  const test::TemporaryDirectory empty("molvex-test");
  const test::TemporaryDirectory withSocket("molvex-test");
  const test::TemporaryDirectory withDeadLink("molvex-test");
  const std::string socketPath = withSocket.Path() + "/bus";
  const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listening, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path must be strictly shorter than sun_path: copy() writes no terminator, so a zero byte
  // of the cleared struct has to remain after it.
  ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
  socketPath.copy(address.sun_path, socketPath.size());
  // bind() alone creates the socket file. Nothing listens on it, so the case rests on the file
  // being there, not on a bus that answers.
  ASSERT_EQ(bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
  // The target does not exist, so a check that followed the link would find nothing, yet this
  // folder must give true.
  ASSERT_EQ(symlink("nowhere", (withDeadLink.Path() + "/bus").c_str()), 0);
  struct Case {
    const char* address;
    const char* runtimeDir;
    bool mayBeThere;
  };
  const Case cases[] = {
      {"unix:path=/run/user/1000/bus", nullptr, true},
      {"", empty.Path().c_str(), true},  // named, if oddly: the library's to judge
      {nullptr, nullptr, false},
      {nullptr, "", false},
      {nullptr, empty.Path().c_str(), false},
      {nullptr, withSocket.Path().c_str(), true},
      {nullptr, withDeadLink.Path().c_str(), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SessionBusMayBeThere(c.address, c.runtimeDir), c.mayBeThere)
        << (c.address ? c.address : "(no address)") << ", "
        << (c.runtimeDir ? c.runtimeDir : "(no runtime folder)");
  }
  // Closing a Unix socket leaves its file behind, so it is removed by name.
  close(listening);
  unlink(socketPath.c_str());
}

using test::SavedVariable;

TEST(DeclineSessionBusLaunch, NamesNoBusOnlyWhereNoneMayBeThere) {
  const SavedVariable savedAddress("DBUS_SESSION_BUS_ADDRESS");
  const SavedVariable savedRuntime("XDG_RUNTIME_DIR");
  const test::TemporaryDirectory runtime("molvex-test");
  setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus", 1);
  DeclineSessionBusLaunch();
  EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/run/user/1000/bus");
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  DeclineSessionBusLaunch();
  EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "disabled:");
}

}  // namespace
}  // namespace molvex
