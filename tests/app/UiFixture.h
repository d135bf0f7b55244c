/*
 * Gives UI tests a scene with a canvas and an event system, and drives it by a simulated touch.
 * Box places elements; Press, MoveTo and Release each change touch 0 and then run one frame, so
 * components can react before the call returns. Time, input and screen are global, so SetUp sets
 * them afresh for each test.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/Canvas.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Time.h"

namespace Orvel::Core {

// A screen-sized canvas (one unit per pixel) with an event system, and boxes placed on it in
// screen pixels. Frames are a tenth of a second.
class UiFixture : public ::testing::Test {
protected:
    // A derived SetUp must call this one before it uses Box, because canvas is null until then.
    void SetUp() override {
        Platform::Time::Reset();
        Platform::Input::Reset();
        Platform::Screen::SetSize(1080, 1920);
        scene.CreateObject("EventSystem")->AddComponent<Platform::EventSystem>();
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Platform::RectTransform>();
        canvas->AddComponent<Platform::Canvas>();
    }
    void TearDown() override { Platform::Input::Reset(); }

    // An image covering `box` (screen pixels), under `parent` or the canvas.
    Platform::GameObject* Box(const std::string& name, Platform::Rect box,
                              Platform::GameObject* parent = nullptr) {
        Platform::GameObject* object = scene.CreateObject(name, parent ? parent : canvas);
        auto* area = object->AddComponent<Platform::RectTransform>();
        // With anchors and pivot in one corner, anchoredPosition is the plain offset from the
        // parent's corner.
        area->anchorMin = area->anchorMax = area->pivot = {0, 0};
        area->sizeDelta = {box.width, box.height};
        object->AddComponent<Platform::Image>();
        Platform::Rect parentBox{};
        if (parent) {
            parentBox = parent->GetComponent<Platform::RectTransform>()->ScreenRect();
        }
        // A box at y 320 in a parent at y 300 gets the offset 20; under the canvas parentBox is
        // zero and nothing is subtracted.
        area->anchoredPosition({box.x - parentBox.x, box.y - parentBox.y});
        return object;
    }

    void Press(Platform::Vec2 at) {
        Platform::Input::BeginTouch(0, at);
        driver.Step(1);
    }
    void MoveTo(Platform::Vec2 at) {
        Platform::Input::MoveTouch(0, at);
        driver.Step(1);
    }
    void Release() {
        Platform::Input::EndTouch(0);
        driver.Step(1);
    }

    Platform::Scene scene;
    Platform::HeadlessDriver driver{scene, 0.1f};
    Platform::GameObject* canvas = nullptr;
};

}  // namespace Orvel::Core
