/*
 * Mirrors a log console it owns onto a panel and a text. The console is attached to the log in
 * Awake and detached in OnDestroy; in between, Update follows its open state.
 */
#include "scenes/ShellConsole.h"

#include <string>

#include "platform/CloneMap.h"
#include "platform/DebugConsole.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace ZoneControl::Scenes {

ShellConsole::ShellConsole() : console_(std::make_unique<Platform::DebugConsole>(kShownLines)) {}

// Defined here because unique_ptr needs the complete DebugConsole, which the header only declares.
ShellConsole::~ShellConsole() = default;

// shownVersion_ is left out, so a copy starts from its default.
ShellConsole::ShellConsole(const ShellConsole& other)
    : Component(other),
      panel(other.panel),
      view(other.view),
      console_(std::make_unique<Platform::DebugConsole>(kShownLines)) {}

void ShellConsole::Awake() {
    console_->AttachToLog();
}

void ShellConsole::OnDestroy() {
    console_->DetachFromLog();
}

void ShellConsole::Update() {
    const bool open = console_->isOpen();
    if (panel && panel->activeSelf() != open) {
        panel->SetActive(open);
    }
    // The text is rebuilt only when a line came in while it is seen.
    if (open && view && shownVersion_ != console_->version()) {
        shownVersion_ = console_->version();
        view->text = console_->Text();
    }
}

// The copy constructor took the source's pointers; here they are remapped.
void ShellConsole::OnCloned(const Platform::CloneMap& map) {
    panel = map.Remap(panel);
    view = map.Remap(view);
}

}  // namespace ZoneControl::Scenes
