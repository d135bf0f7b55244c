#pragma once

#include <ostream>

namespace ZoneControl::Frontend::Headless {

// A one-line progress bar, redrawn in place ("\r") whenever the whole percentage changes:
//   [##########----------]  50%  500/1000 matches
class ProgressBar {
public:
    ProgressBar(std::ostream& out, int total, int width = 30);

    void Update(int done);
    // Draws the full bar once more if needed and ends the line.
    void Finish();

private:
    void Draw(int done);

    std::ostream& out_;
    int total_;
    int width_;
    int shownPercent_ = -1;
    int done_ = 0;
    bool finished_ = false;
};

}  // namespace ZoneControl::Frontend::Headless
