#include "apps/ModeGuard.h"

#include <exception>
#include <new>

namespace ZoneControl::App {

// NOTE: the lines are written piece by piece, never built as one string: with memory short,
// building the line could fail again.
int RunGuarded(std::string_view mode, const std::function<int()>& run, std::ostream& err) {
    try {
        return run();
    } catch (const std::bad_alloc&) {
        err << "zonecontrol: out of memory in " << mode << "\n";
    } catch (const std::exception& failure) {
        err << "zonecontrol: " << mode << " failed: " << failure.what() << "\n";
    } catch (...) {
        err << "zonecontrol: " << mode << " failed: an unknown error\n";
    }
    err.flush();
    return 1;
}

}  // namespace ZoneControl::App
