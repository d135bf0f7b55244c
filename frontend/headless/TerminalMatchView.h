#pragma once

#include <ostream>
#include <string>

#include "frontend/headless/MatchResult.h"
#include "frontend/headless/MatchRunner.h"

namespace ZoneControl::Scenes {
struct GameScene;
}

namespace ZoneControl::Frontend::Headless {

// Shows a bot match in the terminal: one line per turn, the board after each placement
// (unless quiet), then the final board and the ranking.
class TerminalMatchView {
public:
    TerminalMatchView(std::ostream& out, bool colour, bool quiet);

    void OnTurn(const TurnEvent& turn, const Scenes::GameScene& game);
    void OnFinish(const MatchResult& result, const Scenes::GameScene& game);

    // The player's board letter ("A" to "D" for slots 0 to 3), coloured when colour is on.
    std::string PlayerMark(int slot) const;

private:
    void DrawBoard(const Scenes::GameScene& game);

    std::ostream& out_;
    bool colour_;
    bool quiet_;
};

}  // namespace ZoneControl::Frontend::Headless
