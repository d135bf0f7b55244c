/*
 * Draws a progress line over itself, only when the whole percentage changes, so a rising count
 * draws at most 101 times however long the run.
 */
#include "frontend/headless/ProgressBar.h"

#include <algorithm>
#include <string>

namespace ZoneControl::Frontend::Headless {

ProgressBar::ProgressBar(std::ostream& out, int total, int width)
    : out_(out), total_(std::max(total, 0)), width_(std::max(width, 1)) {}

void ProgressBar::Update(int done) {
    done_ = std::clamp(done, 0, total_);
    // Rounded down, so 999 of 1000 still shows 99; an empty run counts as 100. 100LL keeps the
    // product from overflowing an int.
    const int percent = total_ > 0 ? static_cast<int>(100LL * done_ / total_) : 100;
    if (percent != shownPercent_) {
        shownPercent_ = percent;
        Draw(done_);
    }
}

void ProgressBar::Draw(int done) {
    const int filled =
        total_ > 0 ? static_cast<int>(static_cast<long long>(width_) * done / total_) : width_;
    std::string line = "\r[";
    line.append(static_cast<std::size_t>(filled), '#');
    line.append(static_cast<std::size_t>(width_ - filled), '-');
    const std::string percent = std::to_string(shownPercent_);
    // Padded to three characters so the text after the percentage does not shift.
    line += "] " + std::string(3 - std::min<std::size_t>(3, percent.size()), ' ') + percent +
            "%  " + std::to_string(done) + "/" + std::to_string(total_) + " matches";
    out_ << line << std::flush;
}

void ProgressBar::Finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    // Draws only if Update was never called, while shownPercent_ is still -1.
    Update(done_);
    out_ << "\n" << std::flush;
}

}  // namespace ZoneControl::Frontend::Headless
