// The main of every test program: a test fails when it writes an error or exception line to the
// platform log that it did not ask for. A test that expects such a line holds a
// Platform::CaptureLog and asserts the line there.
#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"

namespace {

class UnexpectedLogGuard : public Platform::LogSink {
public:
    void Write(const Platform::LogLine& line) override {
        if (line.level < Platform::LogLevel::Error || Platform::CaptureLog::AnyAlive()) {
            return;
        }
        // Lines outside a test (set-up of the whole program) have no test to fail.
        if (testing::UnitTest::GetInstance()->current_test_info() == nullptr) {
            return;
        }
        ADD_FAILURE() << "Unexpected " << Platform::Log::LevelName(line.level)
                      << " line in the log: " << line.text
                      << "\n(a test that expects it holds a Platform::CaptureLog)";
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    UnexpectedLogGuard guard;
    Platform::Log::AddSink(&guard);
    const int result = RUN_ALL_TESTS();
    Platform::Log::RemoveSink(&guard);
    return result;
}
