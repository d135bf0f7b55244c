#pragma once

#include <cstdint>
#include <memory>

#include "platform/Component.h"

namespace Platform {
class DebugConsole;
class GameObject;
class Text;
}  // namespace Platform

namespace ZoneControl::Scenes {

// The on-screen log console of a debug build: it keeps the log's last lines from the moment
// the scene wakes and shows them on its panel while the console is open.
class ShellConsole : public Platform::Component {
public:
    ShellConsole();
    ~ShellConsole() override;
    // A copy keeps its own console, empty.
    ShellConsole(const ShellConsole& other);

    static constexpr std::size_t kShownLines = 24;

    Platform::GameObject* panel = nullptr;
    Platform::Text* view = nullptr;

    Platform::DebugConsole& console() { return *console_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    std::unique_ptr<Platform::DebugConsole> console_;
    std::uint64_t shownVersion_ = ~std::uint64_t{0};
};

}  // namespace ZoneControl::Scenes
