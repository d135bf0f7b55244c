#pragma once

// Small scenes for drawing and input tests (and the frontend benchmark): a board of tile
// layers under a camera, and an interface canvas laid out in screen pixels.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Grid.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Tile.h"
#include "platform/TileLayer.h"

namespace ZoneControl::Frontend::Sdl::Testing {

// The board's layers, bottom first.
enum class Layer : int { Map = 0, Players = 1, Markers = 2, Mask = 3, Selections = 4, Debug = 5 };

// A square board of `side` cells filling the width of a `width` x `height` screen, its
// lower-left cell at the lower-left corner of the screen. Cells are `width / side` pixels.
class BoardFixture {
public:
    BoardFixture(Platform::Scene& scene, int side, int width, int height) : side_(side) {
        Platform::GameObject* cameraObject = scene.CreateObject("Main Camera");
        cameraObject->tag("MainCamera");
        camera_ = cameraObject->AddComponent<Platform::Camera>();
        camera_->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
        // The camera shows `side` cells across; half the visible height is the ortho size.
        const float cellsHigh =
            static_cast<float>(side) * static_cast<float>(height) / static_cast<float>(width);
        camera_->orthographicSize = cellsHigh * 0.5f;
        cameraObject->localPosition = {static_cast<float>(side) * 0.5f, cellsHigh * 0.5f, -10.0f};

        Platform::GameObject* gridObject = scene.CreateObject("Grid");
        grid_ = gridObject->AddComponent<Platform::Grid>();
        const char* names[] = {"Map", "Players", "Markers", "Mask", "Selections", "Debug"};
        for (int i = 0; i < 6; ++i) {
            Platform::GameObject* layerObject = scene.CreateObject(names[i], gridObject);
            layers_[static_cast<std::size_t>(i)] = layerObject->AddComponent<Platform::TileLayer>();
            layers_[static_cast<std::size_t>(i)]->sortingOrder = i;
        }
    }

    Platform::TileLayer& layer(Layer which) { return *layers_[static_cast<std::size_t>(which)]; }
    Platform::Camera& camera() { return *camera_; }
    int side() const { return side_; }

    // A tile asset owned by the fixture.
    Platform::TileRef MakeTile(const std::string& name, Platform::Color color,
                               const Platform::Sprite* sprite = nullptr) {
        auto tile = std::make_unique<Platform::Tile>();
        tile->name = name;
        tile->color = color;
        tile->sprite = sprite;
        tiles_.push_back(std::move(tile));
        return tiles_.back().get();
    }

    void Fill(Layer which, Platform::TileRef tile) {
        for (int y = 0; y < side_; ++y) {
            for (int x = 0; x < side_; ++x) {
                layer(which).SetTile({x, y, 0}, tile);
            }
        }
    }

    void Rect(Layer which, int x0, int y0, int width, int height, Platform::TileRef tile) {
        for (int y = y0; y < y0 + height; ++y) {
            for (int x = x0; x < x0 + width; ++x) {
                layer(which).SetTile({x, y, 0}, tile);
            }
        }
    }

private:
    int side_;
    Platform::Camera* camera_ = nullptr;
    Platform::Grid* grid_ = nullptr;
    std::array<Platform::TileLayer*, 6> layers_{};
    std::vector<std::unique_ptr<Platform::Tile>> tiles_;
};

// An overlay canvas at scale 1, so canvas units are screen pixels.
class InterfaceFixture {
public:
    explicit InterfaceFixture(Platform::Scene& scene, int sortingOrder = 0) : scene_(scene) {
        Platform::GameObject* object = scene.CreateObject("Canvas");
        object->AddComponent<Platform::RectTransform>();
        canvas_ = object->AddComponent<Platform::Canvas>();
        canvas_->sortingOrder = sortingOrder;
    }

    Platform::Canvas& canvas() { return *canvas_; }

    // An object covering `box` (screen pixels, origin lower-left) under `parent` (the canvas
    // when none), with an image of `color`.
    Platform::GameObject* Box(const std::string& name, Platform::Rect box, Platform::Color color,
                              Platform::GameObject* parent = nullptr) {
        Platform::GameObject* object =
            scene_.CreateObject(name, parent ? parent : canvas_->gameObject());
        auto* area = object->AddComponent<Platform::RectTransform>();
        area->anchorMin = area->anchorMax = area->pivot = {0.0f, 0.0f};
        area->sizeDelta = {box.width, box.height};
        Platform::Rect parentBox{};
        if (parent) {
            parentBox = parent->GetComponent<Platform::RectTransform>()->ScreenRect();
        }
        area->anchoredPosition({box.x - parentBox.x, box.y - parentBox.y});
        object->AddComponent<Platform::Image>()->color = color;
        return object;
    }

    Platform::Text* Label(const std::string& name, Platform::Rect box, const std::string& text,
                          int fontSize, Platform::TextAnchor alignment,
                          Platform::Color color = Platform::Color::White()) {
        Platform::GameObject* object = scene_.CreateObject(name, canvas_->gameObject());
        auto* area = object->AddComponent<Platform::RectTransform>();
        area->anchorMin = area->anchorMax = area->pivot = {0.0f, 0.0f};
        area->sizeDelta = {box.width, box.height};
        area->anchoredPosition({box.x, box.y});
        auto* label = object->AddComponent<Platform::Text>();
        label->text = text;
        label->fontSize = fontSize;
        label->alignment = alignment;
        label->color = color;
        return label;
    }

    Platform::Button* MakeButton(const std::string& name, Platform::Rect box, Platform::Color color,
                                 int* clicks) {
        auto* button = Box(name, box, color)->AddComponent<Platform::Button>();
        if (clicks) {
            button->onClick.AddListener([clicks] { ++*clicks; });
        }
        return button;
    }

private:
    Platform::Scene& scene_;
    Platform::Canvas* canvas_ = nullptr;
};

}  // namespace ZoneControl::Frontend::Sdl::Testing
