// Checks the standard-library stand-ins in frontend/web/include against what the standard
// asks of them, compiled with emcc and run under node (scripts/web/check-shims.sh).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <coroutine>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// Running tally raised by Expect and turned into the exit status by main. A failed check doesn't
// stop the run, so one run reports every mismatch.
int failures = 0;

void Expect(bool ok, const std::string& what) {
    if (!ok) {
        ++failures;
        std::printf("FAIL %s\n", what.c_str());
    }
}

// `used` is the distance from `text` to the returned pointer: 0 when nothing parses, but the whole
// matched number when it is out of range, so "1e999" gives 5.
struct ParseCase {
    const char* text;
    std::errc error;
    std::size_t used;  // characters consumed
    double value;      // when error is none
};

void CheckFromChars() {
    const ParseCase cases[] = {
        {"12.5", std::errc{}, 4, 12.5},
        {"-0.25e2", std::errc{}, 7, -25.0},
        {"1e", std::errc{}, 1, 1.0},  // an exponent without digits is not part of it
        {"3.x", std::errc{}, 2, 3.0},
        {".5", std::errc{}, 2, 0.5},
        {"0x10", std::errc{}, 1, 0.0},  // no hexadecimal in the general format
        {"+1", std::errc::invalid_argument, 0, 0.0},
        {" 1", std::errc::invalid_argument, 0, 0.0},
        {"", std::errc::invalid_argument, 0, 0.0},
        {"-", std::errc::invalid_argument, 0, 0.0},
        {".", std::errc::invalid_argument, 0, 0.0},
        {"1e999", std::errc::result_out_of_range, 5, 0.0},
        {"1e-400", std::errc::result_out_of_range, 6, 0.0},
        {"5e-324", std::errc{}, 6, 5e-324},  // subnormal, still representable
        {"inf", std::errc{}, 3, HUGE_VAL},
        {"-Infinity", std::errc{}, 9, -HUGE_VAL},
    };
    for (const ParseCase& c : cases) {
        // A marker that no case expects as its result: from_chars must leave the output untouched
        // on failure, so 7.0 has to survive every error case.
        double value = 7.0;
        const char* end = c.text + std::strlen(c.text);
        const auto [ptr, ec] = std::from_chars(c.text, end, value);
        const std::string name = std::string("from_chars(\"") + c.text + "\")";
        Expect(ec == c.error, name + " error");
        Expect(static_cast<std::size_t>(ptr - c.text) == c.used, name + " length");
        // Reads as (ec == none) ? parsed value matches : marker kept. For "1e999" the second
        // branch applies and `value` must still be 7.0.
        Expect(ec == std::errc{} ? value == c.value : value == 7.0, name + " value");
    }
    // NaN never equals itself, so it can't go through the table's == comparison and is tested with
    // isnan.
    double nan = 0.0;
    const char* text = "nan";
    Expect(std::from_chars(text, text + 3, nan).ec == std::errc{} && std::isnan(nan), "nan");
    float f = 0.0f;
    text = "0.1";
    Expect(std::from_chars(text, text + 3, f).ec == std::errc{} && f == 0.1f, "float 0.1");
}

void CheckToChars() {
    const double values[] = {0.0, 0.1, 1.0 / 3.0, 123456.0, 1e-7, 1e300, -2.5, 5e-324, 86400000.0};
    for (double value : values) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        Expect(result.ec == std::errc{}, "to_chars error");
        // Not among `values`, so a parse that fails and writes nothing shows up as a mismatch.
        double back = -1.0;
        std::from_chars(buffer, result.ptr, back);
        Expect(back == value, "to_chars round trip of " + std::string(buffer, result.ptr));
    }
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, 0.1);
    Expect(std::string(buffer, result.ptr) == "0.1", "shortest text for 0.1");
    // The float overload must be chosen: 0.1f widened to double would need far more digits than
    // "0.1" to round trip.
    result = std::to_chars(buffer, buffer + sizeof buffer, 0.1f);
    Expect(std::string(buffer, result.ptr) == "0.1", "shortest text for 0.1f");
    // Two characters can't hold 1/3; the returned pointer must then be the end of the range given,
    // not of the whole buffer.
    result = std::to_chars(buffer, buffer + 2, 1.0 / 3.0);
    Expect(result.ec == std::errc::value_too_large && result.ptr == buffer + 2, "too small");
}

void CheckRangesEqual() {
    using std::string_view;
    // Folds only the left side, so the right one must already be lower case: 'T' is 0x54, and 0x54
    // | 0x20 is 0x74, 't'.
    const auto noCase = [](char a, char b) { return (a | 0x20) == b; };
    Expect(std::ranges::equal(string_view("TRUE"), string_view("true"), noCase), "equal");
    // Here and in the next check one text is a prefix of the other, so a comparison that stops at
    // the shorter end would wrongly pass.
    Expect(!std::ranges::equal(string_view("tru"), string_view("true"), noCase), "shorter");
    Expect(!std::ranges::equal(string_view("truer"), string_view("true"), noCase), "longer");
    Expect(std::ranges::equal(string_view(""), string_view("")), "empty");
}

// A bare handle without a destructor: whoever holds the Task must call destroy() exactly once, and
// copies share the same frame.
struct Task {
    struct promise_type {
        int value = 0;
        Task get_return_object() {
            return Task{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        // The body doesn't start until the first resume, which is why `steps` is still 0 after the
        // call.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Keeps the frame alive after co_return, so done() and the promise's value can still be
        // read; without it the frame would free itself and the later destroy() would be invalid.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_value(int v) { value = v; }
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

// The frame keeps a reference to `steps`, so the caller's variable must outlive the last resume.
Task Count(int& steps) {
    ++steps;
    co_await std::suspend_always{};
    ++steps;
    co_return 42;
}

void CheckCoroutines() {
    int steps = 0;
    Task task = Count(steps);
    Expect(steps == 0 && !task.handle.done(), "starts suspended");
    task.handle.resume();
    Expect(steps == 1 && !task.handle.done(), "stops at the await");
    task.handle.resume();
    Expect(steps == 2 && task.handle.done() && task.handle.promise().value == 42, "finishes");
    Expect(std::coroutine_handle<Task::promise_type>::from_address(task.handle.address()) ==
               task.handle,
           "address round trip");
    // Comes after the last look at the promise, which lives in the frame freed here.
    task.handle.destroy();
    // Has no result to compare; the check is that resuming it simply returns.
    std::noop_coroutine().resume();
}

}  // namespace

int main() {
    CheckFromChars();
    CheckToChars();
    CheckRangesEqual();
    CheckCoroutines();
    std::printf("%s (%d failures)\n", failures == 0 ? "shims ok" : "shims FAILED", failures);
    return failures == 0 ? 0 : 1;
}
