/*
 * Passes RunGuarded small functions that return a status or throw, and checks the status and the
 * single line written for each.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "apps/ModeGuard.h"

namespace ZoneControl::App {
namespace {

TEST(ModeGuardTest, AFailureThatEscapesAModeEndsTheRunWithOneLineAndStatusOne) {
    struct Case {
        std::string name;
        std::function<int()> mode;
        int status;
        std::string line;
    };
    // The lambdas that only throw need "-> int": their return type would otherwise be void, which
    // std::function<int()> does not take.
    const std::vector<Case> cases = {
        {"finishes", [] { return 0; }, 0, ""},
        {"own status", [] { return 3; }, 3, ""},
        {"out of memory", []() -> int { throw std::bad_alloc(); }, 1,
         "zonecontrol: out of memory in --simulate\n"},
        {"no thread",
         []() -> int {
             // what() puts "thread: " before the code's message. That message is the system's
             // wording, so the expected line is built from the same code.
             throw std::system_error(
                 std::make_error_code(std::errc::resource_unavailable_try_again), "thread");
         },
         1,
         "zonecontrol: --simulate failed: thread: " +
             std::make_error_code(std::errc::resource_unavailable_try_again).message() + "\n"},
        {"not a std::exception", []() -> int { throw 42; }, 1,
         "zonecontrol: --simulate failed: an unknown error\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream err;
        EXPECT_EQ(RunGuarded("--simulate", c.mode, err), c.status);
        EXPECT_EQ(err.str(), c.line);
    }
}

}  // namespace
}  // namespace ZoneControl::App
