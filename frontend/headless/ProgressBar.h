#pragma once

#include <ostream>
#include <string>

namespace ZoneControl::Frontend::Headless {

// A one-line progress bar. On a terminal (`live`) it is redrawn in place ("\r") whenever the
// whole percentage changes:
//   [##########----------]  50%  500/1000 matches
// Into a file or a pipe, where the redrawn bars would only pile up, the line is written once,
// by Finish.
class ProgressBar {
public:
    static constexpr int kWidth = 30;

    ProgressBar(std::ostream& out, int total, int width = kWidth, bool live = true);

    void Update(int done);
    // Draws the bar as it ends, if it is not shown yet, and ends the line.
    void Finish();

private:
    std::string Line(int done) const;

    std::ostream& out_;
    int total_;
    bool live_;
    int width_;
    int shownPercent_ = -1;
    int done_ = 0;
    bool finished_ = false;
};

}  // namespace ZoneControl::Frontend::Headless
