#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/themes/ThemeManager.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Image.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/TileLayer.h"
#include "platform/Time.h"

namespace ThemeTest {

using Orvel::Core::ThemeSystem::Screen;
using Orvel::Core::ThemeSystem::ThemeManager;
using Orvel::Core::ThemeSystem::ThemeTemplate;
using Platform::Color;

// A theme whose every colour is told apart by `shade`.
inline ThemeTemplate Theme(std::string name, bool used, float shade, Platform::TileRef tile) {
    ThemeTemplate theme;
    theme.name = std::move(name);
    theme.used = used;
    theme.colorCamera = {shade, 0.0f, 0.0f, 1.0f};
    theme.colorTransparent = {shade, 0.1f, 0.0f, 0.5f};
    theme.colorImage = {shade, 0.2f, 0.0f, 1.0f};
    theme.colorImageSpecial = {shade, 0.3f, 0.0f, 1.0f};
    theme.colorText = {shade, 0.4f, 0.0f, 1.0f};
    theme.colorTextSpecial = {shade, 0.5f, 0.0f, 1.0f};
    theme.mapTile = tile;
    return theme;
}

// A 3 x 3 board background (a tile layer the scene's wiring fills from `onApplyTheme`, as the
// game scene has its board do), a camera, two screens with one element in every group (the first
// with background animations), three themes A, B, C with B not in use; an empty in-memory store.
class ThemeFixture : public ::testing::Test {
protected:
    ThemeFixture() {
        auto store = std::make_unique<Platform::MemoryPreferenceStore>();
        store_ = store.get();
        Platform::PreferenceStore::SetCurrent(std::move(store));
        Platform::Time::Reset();
        themes = {Theme("A", true, 0.1f, &tileA), Theme("B", false, 0.2f, &tileB),
                  Theme("C", true, 0.3f, &tileC)};
    }
    ~ThemeFixture() override { Platform::PreferenceStore::SetCurrent(nullptr); }

    struct ScreenParts {
        Platform::Image* image;
        Platform::Image* imageSpecial;
        Platform::Image* transparent;
        Platform::Text* text;
        Platform::Text* textSpecial;
        Platform::GameObject* backAnimations;
    };

    Screen MakeScreen(const std::string& name, bool withAnimations) {
        auto image = [&](const std::string& part) {
            return scene.CreateObject(name + part)->AddComponent<Platform::Image>();
        };
        auto text = [&](const std::string& part) {
            return scene.CreateObject(name + part)->AddComponent<Platform::Text>();
        };
        ScreenParts parts{image("Image"), image("Special"),    image("Transparent"),
                          text("Text"),   text("TextSpecial"), nullptr};
        if (withAnimations) {
            parts.backAnimations = scene.CreateObject(name + "Back");
        }
        Screen screen;
        screen.name = name;
        // Each group also holds an empty slot, which is skipped.
        screen.themeImages = {parts.image, nullptr};
        screen.themeImagesSpecial = {nullptr, parts.imageSpecial};
        screen.themeTransparent = {parts.transparent};
        screen.themeTexts = {parts.text, nullptr};
        screen.themeTextsSpecial = {parts.textSpecial};
        screen.backAnimations = parts.backAnimations;
        screenParts.push_back(parts);
        return screen;
    }

    // Created as the scene creates it: fields first, then Awake; Start on the first frame.
    ThemeManager* Manager(bool applyAtStart, bool usePreferences) {
        Platform::SceneBuild build(scene);
        camera = scene.CreateObject("Main Camera")->AddComponent<Platform::Camera>();
        boardLayer = scene.CreateObject("Board")->AddComponent<Platform::TileLayer>();
        auto* manager = scene.CreateObject("ThemeManager")->AddComponent<ThemeManager>();
        manager->themes = themes;
        manager->screens = {MakeScreen("Menu", true), MakeScreen("Game", false)};
        manager->camera = camera;
        manager->onApplyTheme.AddAuthoredListener([this](const ThemeTemplate& theme) {
            boardTiles.push_back(theme.mapTile);
            boardLayer->ClearAllTiles();
            for (int x = 0; x < 3; ++x) {
                for (int y = 0; y < 3; ++y) {
                    boardLayer->SetTile({x, y, 0}, theme.mapTile);
                }
            }
        });
        manager->applyAtStart = applyAtStart;
        manager->usePreferences = usePreferences;
        manager->onChangeTheme.AddAuthoredListener(
            [this](const std::string& name) { applied.push_back(name); });
        return manager;
    }

    // True when the board background holds `tile` on all of its cells.
    bool BoardDrawnWith(Platform::TileRef tile) const {
        return boardLayer->usedCellCount() == 9u && boardLayer->GetTile({0, 0, 0}) == tile &&
               boardLayer->GetTile({2, 2, 0}) == tile;
    }

    // True when the camera and every element of every screen have the colours of `theme`.
    bool ColouredWith(const ThemeTemplate& theme) const {
        if (!(camera->backgroundColor == theme.colorCamera)) {
            return false;
        }
        for (const ScreenParts& parts : screenParts) {
            if (!(parts.image->color == theme.colorImage &&
                  parts.imageSpecial->color == theme.colorImageSpecial &&
                  parts.transparent->color == theme.colorTransparent &&
                  parts.text->color == theme.colorText &&
                  parts.textSpecial->color == theme.colorTextSpecial)) {
                return false;
            }
        }
        return true;
    }

    Platform::Tile tileA{"A"};
    Platform::Tile tileB{"B"};
    Platform::Tile tileC{"C"};
    std::vector<ThemeTemplate> themes;
    std::vector<ScreenParts> screenParts;
    std::vector<std::string> applied;
    // The background tile of every theme the board was told, in order.
    std::vector<Platform::TileRef> boardTiles;

    Platform::MemoryPreferenceStore* store_ = nullptr;
    Platform::Scene scene;
    Platform::HeadlessDriver driver{scene};
    Platform::Camera* camera = nullptr;
    Platform::TileLayer* boardLayer = nullptr;
};

}  // namespace ThemeTest
