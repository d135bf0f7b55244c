#pragma once

// A full 30 x 30 board mid-match in a 540 x 960 screen, with the match's interface over it:
// four score panels, the dice, the roll and confirm buttons. Drawn with the generated
// pictures of resources/Sprites. For the frontend benchmark and for looking at a frame.

#include <string>

#include "FixtureScene.h"
#include "platform/Resources.h"

namespace ZoneControl::Frontend::Sdl::Testing {

class MatchScene {
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;
    static constexpr int kSide = 30;
    using Color = Platform::Color;
    using Rect = Platform::Rect;
    using Resources = Platform::Resources;
    using TextAnchor = Platform::TextAnchor;

public:
    MatchScene() : board(scene, kSide, kWidth, kHeight), ui(scene) {
        scene.CreateObject("EventSystem")->AddComponent<Platform::EventSystem>();
        // The board fills the width between the buttons below (250 pixels) and the top bar:
        // the screen's centre row, 230 pixels above the board's bottom edge, is 12.8 cells up.
        board.camera().gameObject()->localPosition.y = 230.0f / 18.0f;
        const char* players[] = {"Red", "Blue", "Green", "Yellow"};
        Platform::TileRef territory[4];
        Platform::TileRef markers[4];
        for (int i = 0; i < 4; ++i) {
            const std::string name = players[i];
            territory[i] = board.MakeTile(name, Color::White(),
                                          Resources::LoadSprite("Sprites/Players/Tiles/" + name));
            markers[i] = board.MakeTile(name, Color::White(),
                                        Resources::LoadSprite("Sprites/Players/Markers/" + name));
        }
        board.Fill(Layer::Map, board.MakeTile("Back", Color::White(),
                                              Resources::LoadSprite("Sprites/Tiles/Back")));
        // Each player owns a block grown from its corner; markers line the blocks.
        board.Rect(Layer::Players, 0, 0, 12, 11, territory[0]);
        board.Rect(Layer::Players, 18, 0, 12, 13, territory[1]);
        board.Rect(Layer::Players, 0, 17, 11, 13, territory[2]);
        board.Rect(Layer::Players, 19, 19, 11, 11, territory[3]);
        for (int i = 0; i < 12; ++i) {
            board.layer(Layer::Markers).SetTile({i, 11, 0}, markers[0]);
            board.layer(Layer::Markers).SetTile({12, i, 0}, markers[0]);
        }
        board.Rect(Layer::Mask, 12, 12, 6, 5,
                   board.MakeTile("Diagonals", Color::White(),
                                  Resources::LoadSprite("Sprites/Tiles/Diagonals")));
        board.Rect(Layer::Selections, 12, 12, 6, 5,
                   board.MakeTile("Selection", Color::White(),
                                  Resources::LoadSprite("Sprites/Tiles/Selection")));
        board.layer(Layer::Selections).color({0.0f, 1.0f, 0.0f, 1.0f});
        board.layer(Layer::Mask).color({0.0f, 1.0f, 0.0f, 1.0f});

        // The top bar with four score panels: icon, name, score and three lives each.
        ui.Box("Top Bar", {0, 800, 540, 160}, {0.12f, 0.14f, 0.18f, 1.0f});
        for (int i = 0; i < 4; ++i) {
            const float x = 5.0f + 134.0f * static_cast<float>(i);
            const std::string name = players[i];
            Platform::GameObject* panel =
                ui.Box("Score " + name, {x, 815, 128, 130}, {1, 1, 1, 0.1f});
            ui.Box("Icon", {x + 4, 895, 46, 46}, Color::White(), panel)
                ->GetComponent<Platform::Image>()
                ->sprite = Resources::LoadSprite("Sprites/Players/Icons/" + name);
            ui.Label("Name", {x + 54, 905, 70, 30}, name, 18, TextAnchor::MiddleLeft);
            ui.Label("Score", {x + 4, 850, 120, 40}, std::to_string(40 * i + 17), 30,
                     TextAnchor::MiddleCenter);
            for (int life = 0; life < 3; ++life) {
                ui.Box("Life", {x + 10 + 38.0f * static_cast<float>(life), 820, 30, 30},
                       Color::White(), panel)
                    ->GetComponent<Platform::Image>()
                    ->sprite = Resources::LoadSprite("Sprites/Players/Lives/" + name);
            }
        }
        // The dice, the roll and confirm buttons and the pause button at the bottom.
        for (int i = 0; i < 2; ++i) {
            ui.Box("Dice", {150.0f + 130.0f * static_cast<float>(i), 140, 110, 110}, Color::White())
                ->GetComponent<Platform::Image>()
                ->sprite = Resources::LoadSprite("Sprites/Dice/Dice" + std::to_string(3 + i));
        }
        const Platform::Sprite* button = Resources::LoadSprite("Sprites/UI/Button");
        const char* captions[] = {"Бросить", "Готово"};
        for (int i = 0; i < 2; ++i) {
            Platform::Button* made =
                ui.MakeButton(captions[i], {40.0f + 250.0f * static_cast<float>(i), 30, 210, 80},
                              Color::White(), nullptr);
            made->GetComponent<Platform::Image>()->sprite = button;
            made->interactable = i == 0;
            ui.Label("Caption", {40.0f + 250.0f * static_cast<float>(i), 30, 210, 80}, captions[i],
                     30, TextAnchor::MiddleCenter, {0.1f, 0.1f, 0.1f, 1.0f});
        }
        ui.Box("Pause", {470, 730, 60, 60}, Color::White())
            ->GetComponent<Platform::Image>()
            ->sprite = Resources::LoadSprite("Sprites/UI/Icons/Pause");
    }

    // Declared first so it is destroyed last.
    Platform::Scene scene;
    BoardFixture board;
    InterfaceFixture ui;
};

}  // namespace ZoneControl::Frontend::Sdl::Testing
