/*
 * Passes a run's requests to the assigned controller, adding the clock changes that pausing and
 * resuming need. The current score lives in this object, while the high score, last score and
 * typed settings go through PlayerData. Pause sets the time scale to 0, and either UnPause or the
 * resume countdown sets it back to 1. GetGameData and SetGameData translate between stored values
 * and text, so callers can handle settings of different types the same way. A missing controller
 * turns the forwarded requests into no-ops.
 */
#include "core/GameManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "core/Game.h"
#include "core/PanelFinish.h"
#include "core/PlayerData.h"
#include "core/UIPanelBase.h"
#include "platform/CloneMap.h"
#include "platform/Instance.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace Orvel::Core {

namespace {

// Length of each of the three digits, so the countdown takes about 1.5 seconds of real time.
constexpr float kCountdownStepSeconds = 0.5f;

std::string_view Trim(std::string_view text) {
    // The cast matters: std::isspace is undefined for negative values, which a plain char can hold
    // for non-ASCII bytes.
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Whole text as a number, with surrounding blanks and a leading "+" allowed.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Trim(text);
    // std::from_chars does not accept a leading plus, so "+5" is cut to "5". "+-5" keeps its plus
    // and is refused below, instead of being read as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing has to consume the whole text: "12a" stops early and is refused, and a number too
    // large for the type comes back as an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    // Only the input is lowered, so the word passed in must already be lower case. "TRUE" matches
    // "true".
    const auto equals = [text](std::string_view word) {
        return std::ranges::equal(text, word, [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == b;
        });
    };
    if (equals("true")) {
        return true;
    }
    if (equals("false")) {
        return false;
    }
    return std::nullopt;
}

std::string FloatText(float value) {
    // std::to_chars writes the shortest text that reads back as the same float and adds no
    // terminator, so the string is built from the returned end pointer.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

const char* TypeName(GameManager::GameDataType type) {
    switch (type) {
        case GameManager::GameDataType::Int:
            return "Int";
        case GameManager::GameDataType::Float:
            return "Float";
        case GameManager::GameDataType::Bool:
            return "Bool";
        case GameManager::GameDataType::String:
            return "String";
    }
    return "unknown";
}

int ReadScore(std::string_view key) {
    // A missing key and a damaged negative value both read as 0, but only the second is logged.
    // The stored value itself is left as it is.
    const int value = PlayerData::GetInt(key, 0);
    if (value < 0) {
        Platform::Log::Warning("GameManager: stored " + std::string(key) + " " +
                               std::to_string(value) + " is damaged; reading 0");
        return 0;
    }
    return value;
}

}  // namespace

GameManager* GameManager::instance() {
    return Platform::Instance<GameManager>::Get();
}

void GameManager::OnCloned(const Platform::CloneMap& map) {
    gameController = map.Remap(gameController);
    // The loop goes over the addresses of the members so that each pointer can be replaced in
    // place; a new panel member has to join this list to be remapped.
    for (UIPanelBase** panel : {&panelGame, &panelMessage, &panelPause, &panelWin, &panelLoose,
                                &panelContinue, &panelResume}) {
        *panel = map.Remap(*panel);
    }
    panelFinish = map.Remap(panelFinish);
    resumeLabel = map.Remap(resumeLabel);
    scoreText = map.Remap(scoreText);
}

void GameManager::DebugLog(std::string_view operation) const {
    if (useDebugLogs) {
        Platform::Log::Info(operation);
    }
}

void GameManager::FindGame() {
    DebugLog("FindGame");
    if (gameController) {
        gameController->FindGame();
    }
}

void GameManager::StartGame(bool newGame) {
    DebugLog("StartGame");
    if (gameController) {
        gameController->StartGame(newGame);
    }
}

void GameManager::RestartGame() {
    DebugLog("RestartGame");
    if (gameController) {
        gameController->RestartGame();
    }
}

void GameManager::ContinueGame() {
    DebugLog("ContinueGame");
    if (gameController) {
        gameController->ContinueGame();
    }
}

void GameManager::StopGame() {
    DebugLog("StopGame");
    if (gameController) {
        gameController->StopGame();
    }
}

void GameManager::Win() {
    DebugLog("Win");
    if (gameController) {
        gameController->Win();
    }
}

void GameManager::Loose() {
    DebugLog("Loose");
    if (gameController) {
        gameController->Loose();
    }
}

void GameManager::Pause(bool showPopup) {
    DebugLog("Pause");
    // Time stops for both kinds of pause, even when no controller is set.
    Platform::Time::timeScale(0.0f);
    // The manager's own pause panel takes precedence: once it is shown, the controller's Pause is
    // not called.
    if (panelPause && showPopup) {
        panelPause->Show();
        return;
    }
    if (gameController) {
        gameController->Pause(showPopup);
    }
}

void GameManager::UnPause() {
    DebugLog("UnPause");
    Platform::Time::timeScale(1.0f);
    if (gameController) {
        gameController->UnPause();
    }
}

void GameManager::ResumeGame() {
    // The countdown spans several frames, so the controller's ResumeGame has not run yet when this
    // returns.
    StartSequence(ResumeCountdown());
}

Platform::Sequence GameManager::ResumeCountdown() {
    // The game stays frozen during the countdown, which is why the waits below use real seconds:
    // scaled time does not advance at a scale of 0.
    Platform::Time::timeScale(0.0f);
    if (resumeLabel) {
        static constexpr const char* kDigits[] = {"3", "2", "1"};
        for (const char* digit : kDigits) {
            // The label is looked up again after each wait: the scene may have replaced it.
            if (resumeLabel) {
                resumeLabel->text = digit;
            }
            co_await Platform::Wait::RealSeconds{kCountdownStepSeconds};
        }
    }
    // The clock starts before the panel hides and before the controller hears of it. Without a
    // label the digits and their waits are skipped and the sequence arrives here at once.
    Platform::Time::timeScale(1.0f);
    if (panelResume) {
        panelResume->Hide();
    }
    // Lets one frame pass with time running again. The controller is tested after this wait, so
    // one that went away in the meantime is not called.
    co_await Platform::Wait::Frame{};
    if (gameController) {
        gameController->ResumeGame();
    }
}

void GameManager::SetScore(int count) {
    // The number is kept even without a text field; the field only mirrors it.
    score = count;
    if (scoreText) {
        scoreText->text = std::to_string(score);
    }
}

void GameManager::AddScore(int /*count*/) {
    SetScore(score + 1);
}

int GameManager::GetHighScore() const {
    return ReadScore(PlayerData::Keys::HighScore);
}

void GameManager::SetHighScore(int value) {
    PlayerData::SetInt(PlayerData::Keys::HighScore, value);
}

int GameManager::GetLastScore() const {
    return ReadScore(PlayerData::Keys::LastScore);
}

void GameManager::SetLastScore(int value) {
    PlayerData::SetInt(PlayerData::Keys::LastScore, value);
}

int GameManager::GetMoneyByScore() {
    return gameController ? gameController->GetMoneyByScore() : 0;
}

std::string GameManager::GetGameData(GameDataType dataType, std::string_view key) {
    switch (dataType) {
        case GameDataType::Int:
            return std::to_string(PlayerData::GetInt(key, 0));
        case GameDataType::Float:
            return FloatText(PlayerData::GetFloat(key, 0.0f));
        case GameDataType::Bool:
            // Booleans are stored as integers and only 1 reads as "True"; SetGameData writes 1 or
            // 0 to match. The capitalised words read back correctly because ParseBool ignores
            // case.
            return PlayerData::GetInt(key, 0) == 1 ? "True" : "False";
        case GameDataType::String:
            return PlayerData::GetString(key, "");
    }
    // Reached when dataType holds a value outside the enumeration.
    return "";
}

bool GameManager::SetGameData(GameDataType dataType, std::string_view key, std::string_view value) {
    // Stays false until a value has been parsed and written, so a refused text leaves the earlier
    // stored value untouched and leads to the warning below.
    bool stored = false;
    switch (dataType) {
        case GameDataType::Int:
            if (const auto number = ParseNumber<int>(value)) {
                PlayerData::SetInt(key, *number);
                stored = true;
            }
            break;
        case GameDataType::Float:
            // NOTE: "nan" and "inf" are refused: no stored setting means either.
            if (const auto number = ParseNumber<float>(value); number && std::isfinite(*number)) {
                PlayerData::SetFloat(key, *number);
                stored = true;
            }
            break;
        case GameDataType::Bool:
            if (const auto flag = ParseBool(value)) {
                PlayerData::SetInt(key, *flag ? 1 : 0);
                stored = true;
            }
            break;
        case GameDataType::String:
            // Text is stored as given, without the trimming that numbers and booleans get, and
            // cannot be refused.
            PlayerData::SetString(key, value);
            stored = true;
            break;
    }
    if (!stored) {
        Platform::Log::Warning("GameManager: \"" + std::string(value) + "\" is not a " +
                               TypeName(dataType) + " value; nothing stored under " +
                               std::string(key));
    }
    return stored;
}

}  // namespace Orvel::Core
