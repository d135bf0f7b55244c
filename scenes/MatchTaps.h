#pragma once

#include "platform/Component.h"
#include "platform/PointerHandlers.h"

namespace Platform {
class Button;
class GameObject;
class RectTransform;
}  // namespace Platform

namespace Orvel::Game::ZoneControl {
class DiceManager;
class PlayerManager;
}  // namespace Orvel::Game::ZoneControl

namespace ZoneControl::Scenes {

// A tap on rolling dice ends the roll at once with the faces showing; at rest they ignore it.
class DiceTap : public Platform::Component, public Platform::IPointerDownHandler {
public:
    Orvel::Game::ZoneControl::DiceManager* dice = nullptr;

    void OnPointerDown(Platform::PointerEventData& eventData) override;

protected:
    void OnCloned(const Platform::CloneMap& map) override;
};

// Roll and Place side by side, Place mirroring Roll's place in whatever arrangement the screen
// has; Place alone in the middle while Roll is hidden (automatic rolling), so no empty gap sits
// beside it.
class ButtonRow : public Platform::Component {
public:
    Platform::GameObject* roll = nullptr;
    Platform::RectTransform* place = nullptr;

    void Apply();

protected:
    void Update() override { Apply(); }
    void OnCloned(const Platform::CloneMap& map) override;
};

// The undo button: there only while the setting allows undo, usable while the match has a
// placement to take back. The setting is read as the match screen comes up (it is changed
// only on the settings screen), not every frame: each read is a query of the store.
class UndoButton : public Platform::Component {
public:
    Orvel::Game::ZoneControl::PlayerManager* playerManager = nullptr;
    Platform::Button* button = nullptr;

    // Reads the setting again and applies it.
    void Apply();

protected:
    void OnEnable() override { Apply(); }
    void Update() override { Show(); }
    void OnCloned(const Platform::CloneMap& map) override;

private:
    void Show();
    bool allowed_ = false;
};

}  // namespace ZoneControl::Scenes
