#pragma once

#include <array>

#include "platform/Math.h"

namespace ZoneControl::Scenes::Builders {

// Player slots of a match, and the lives each starts with.
inline constexpr int kSlots = 4;
inline constexpr int kStartLives = 3;

// The catalogue of player looks, in catalogue order: stored template choices are indexes into
// it, so entries are only ever added at the end. The colours are the art generator's
// (tools/artgen/SpriteSet.cpp), chosen so that any two territories differ at a glance; the
// window's look colour test measures them as drawn.
struct PlayerLook {
    const char* name;
    Platform::Color color;
};
inline constexpr std::array<PlayerLook, 8> kLooks{{
    {"Red", {0.82f, 0.376f, 0.11f, 1.0f}},
    {"Blue", {0.0f, 0.345f, 0.671f, 1.0f}},
    {"Green", {0.0f, 0.686f, 0.165f, 1.0f}},
    {"Yellow", {0.91f, 0.925f, 0.212f, 1.0f}},
    {"Pink", {0.976f, 0.529f, 0.69f, 1.0f}},
    {"Sky", {0.365f, 0.773f, 0.996f, 1.0f}},
    {"Orange", {1.0f, 0.659f, 0.008f, 1.0f}},
    {"Grey", {0.427f, 0.404f, 0.412f, 1.0f}},
}};

// Player looks sold in the shop. Their templates follow the eight free ones in the catalogue,
// in this order, so this list too is only ever added to at the end.
inline constexpr std::array<PlayerLook, 2> kShopLooks{{
    {"Violet", {0.725f, 0.012f, 1.0f, 1.0f}},
    {"Teal", {0.0f, 0.439f, 0.404f, 1.0f}},
}};

// Dice face sets: the first is free; `folder` is where the faces lie under Sprites/Dice.
struct DiceLook {
    const char* name;
    const char* folder;
};
inline constexpr std::array<DiceLook, 3> kDiceLooks{{
    {"Classic", ""},
    {"Gold", "Gold/"},
    {"Night", "Night/"},
}};

// The colour themes, the first being the look the game is built with.
struct ThemeLook {
    const char* name;  // also names the label's key, "Settings/Theme" + name
    Platform::Color camera;
    Platform::Color transparent;
    Platform::Color image;
    Platform::Color imageSpecial;
    Platform::Color text;
    Platform::Color textSpecial;
    Platform::Color board;
    Platform::Color accent;  // the filled part of slider tracks
};
// Stored choices are indexes: themes are only ever added at the end.
inline constexpr std::array<ThemeLook, 4> kThemeLooks{{
    {"Light",
     {0.16f, 0.2f, 0.27f, 1.0f},
     {0.0f, 0.0f, 0.0f, 0.55f},
     {0.97f, 0.96f, 0.93f, 1.0f},
     {0.96f, 0.96f, 0.96f, 1.0f},
     {0.0f, 0.0f, 0.0f, 1.0f},
     {0.95f, 0.95f, 0.92f, 1.0f},
     {0.93f, 0.93f, 0.9f, 1.0f},
     {0.20f, 0.55f, 0.95f, 1.0f}},
    {"Dark",
     {0.07f, 0.08f, 0.1f, 1.0f},
     {0.0f, 0.0f, 0.0f, 0.7f},
     {0.14f, 0.15f, 0.18f, 1.0f},
     {0.3f, 0.32f, 0.38f, 1.0f},
     {0.93f, 0.93f, 0.9f, 1.0f},
     {0.93f, 0.93f, 0.9f, 1.0f},
     {0.5f, 0.52f, 0.57f, 1.0f},
     {0.40f, 0.66f, 1.0f, 1.0f}},
    {"Sand",
     {0.33f, 0.24f, 0.15f, 1.0f},
     {0.15f, 0.09f, 0.03f, 0.6f},
     {0.95f, 0.89f, 0.76f, 1.0f},
     {1.0f, 0.97f, 0.9f, 1.0f},
     {0.24f, 0.16f, 0.08f, 1.0f},
     {0.98f, 0.94f, 0.85f, 1.0f},
     {0.96f, 0.88f, 0.72f, 1.0f},
     {0.72f, 0.42f, 0.14f, 1.0f}},
    {"Mint",
     {0.1f, 0.26f, 0.24f, 1.0f},
     {0.0f, 0.1f, 0.08f, 0.6f},
     {0.86f, 0.95f, 0.92f, 1.0f},
     {0.96f, 1.0f, 0.98f, 1.0f},
     {0.05f, 0.2f, 0.17f, 1.0f},
     {0.92f, 0.98f, 0.95f, 1.0f},
     {0.8f, 0.93f, 0.88f, 1.0f},
     {0.0f, 0.6f, 0.5f, 1.0f}},
}};

}  // namespace ZoneControl::Scenes::Builders
