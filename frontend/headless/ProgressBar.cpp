/*
 * Turns a count of finished matches into a text line; Update remembers the count and Finish writes
 * the last one remembered, so Finish belongs after the final Update.
 */
#include "frontend/headless/ProgressBar.h"

#include <algorithm>
#include <string>

namespace ZoneControl::Frontend::Headless {

ProgressBar::ProgressBar(std::ostream& out, int total, int width, bool live)
    : out_(out), total_(std::max(total, 0)), live_(live), width_(std::max(width, 1)) {}

void ProgressBar::Update(int done) {
    // Valid bounds for std::clamp, since the constructor raises a negative total to 0.
    done_ = std::clamp(done, 0, total_);
    const int percent = total_ > 0 ? static_cast<int>(100LL * done_ / total_) : 100;
    // Starting from -1, even 0% gets drawn; of 1000 matches, 501 to 509 stay at 50% and draw
    // nothing.
    if (live_ && percent != shownPercent_) {
        shownPercent_ = percent;
        out_ << "\r" << Line(done_) << std::flush;
    }
}

std::string ProgressBar::Line(int done) const {
    // Multiplied as long long to avoid int overflow, then rounded down: 999 of 1000 at width 30
    // fills 29.
    const int filled =
        total_ > 0 ? static_cast<int>(static_cast<long long>(width_) * done / total_) : width_;
    const int percent = total_ > 0 ? static_cast<int>(100LL * done / total_) : 100;
    std::string line = "[";
    line.append(static_cast<std::size_t>(filled), '#');
    line.append(static_cast<std::size_t>(width_ - filled), '-');
    const std::string number = std::to_string(percent);
    // The min keeps the unsigned subtraction from wrapping.
    line += "] " + std::string(3 - std::min<std::size_t>(3, number.size()), ' ') + number + "%  " +
            std::to_string(done) + "/" + std::to_string(total_) + " matches";
    return line;
}

void ProgressBar::Finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    if (live_) {
        Update(done_);
    } else {
        out_ << Line(done_);
    }
    out_ << "\n" << std::flush;
}

}  // namespace ZoneControl::Frontend::Headless
