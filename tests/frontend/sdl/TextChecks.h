#pragma once

// Checks of the texts a screen draws, as the window's renderer draws them: every character has
// a glyph in the font (none comes out as the missing-glyph box), the wrapping breaks no word
// inside itself, and the rendered text, wrapped at its box's width, keeps inside its box.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "GameWindowFixture.h"
#include "core/screens/BaseScreen.h"
#include "core/screens/ScreenManager.h"
#include "frontend/sdl/FontLibrary.h"
#include "frontend/sdl/Renderer.h"
#include "frontend/sdl/TextCache.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/TextAnchor.h"

namespace ZoneControl::Frontend::Sdl::Testing {

// A window shape and language of the render tests.
struct WindowCase {
    int width;
    int height;
    const char* language;
};

[[maybe_unused]] inline void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height << " " << c.language;
}

inline std::string WindowCaseName(const ::testing::TestParamInfo<WindowCase>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
           info.param.language;
}

// The four shapes the game supports, in both languages.
inline auto WindowCases() {
    return ::testing::Values(WindowCase{540, 960, "English"}, WindowCase{540, 960, "Russian"},
                             WindowCase{720, 1280, "English"}, WindowCase{720, 1280, "Russian"},
                             WindowCase{1080, 2400, "English"}, WindowCase{1080, 2400, "Russian"},
                             WindowCase{1280, 720, "English"}, WindowCase{1280, 720, "Russian"});
}

// Frames until the named screen is on top and settled.
inline bool ScreenShown(GameWindow& window, const std::string& screen) {
    auto& game = window.game();
    return window.FramesUntil(
        [&] {
            const auto* top = game.screens->Current;
            return top && !top->Transition() && !game.screens->pending() &&
                   top->gameObject()->name() == screen;
        },
        240);
}

// The code points of UTF-8 text; a broken sequence gives U+FFFD.
inline std::vector<std::uint32_t> CodePoints(const std::string& text) {
    std::vector<std::uint32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : 4;
        std::uint32_t point = length == 1   ? byte
                              : length == 2 ? byte & 0x1Fu
                              : length == 3 ? byte & 0x0Fu
                                            : byte & 0x07u;
        for (int k = 1; k < length; ++k) {
            if (i + static_cast<std::size_t>(k) >= text.size()) {
                point = 0xFFFD;
                break;
            }
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        }
        points.push_back(point);
        i += static_cast<std::size_t>(length);
    }
    return points;
}

// The object's place in the scene, from the top: "Canvas/Screens/MenuScreen/Title".
inline std::string ObjectPath(const Platform::GameObject* object) {
    std::string path;
    for (; object; object = object->parent()) {
        path = path.empty() ? object->name() : object->name() + "/" + path;
    }
    return path;
}

// Whether the text is drawn in the last frame: active, enabled, not faded out.
inline bool TextShown(const Platform::Text& text) {
    return !text.text.empty() && text.enabled() && text.gameObject()->activeInHierarchy() &&
           text.DrawColor().a > 0.0f &&
           Platform::CanvasGroup::EffectiveAlpha(text.gameObject()) > 0.0f;
}

// What is wrong with the shown texts under `root` as drawn in the last frame, one line each.
inline std::vector<std::string> TextProblems(Renderer& renderer, const Platform::GameObject& root) {
    std::vector<std::string> problems;
    int checked = 0;
    for (const Platform::Text* text : root.GetComponentsInChildren<Platform::Text>()) {
        if (text->text.empty() || !text->enabled()) {
            continue;
        }
        const std::string name = ObjectPath(text->gameObject()) + " \"" + text->text + "\"";
        const auto placement =
            text->rectTransform()->Resolve(Platform::RectTransform::Space::Screen);
        const Platform::Rect box = placement.MappedRect();
        const int pixelSize = static_cast<int>(
            std::lround(static_cast<float>(text->fontSize) * std::fabs(placement.scale.y)));
        TTF_Font* font = renderer.fonts().Get(pixelSize, text->bold);
        if (!font) {
            problems.push_back(name + ": no font at " + std::to_string(pixelSize) + " px");
            continue;
        }
        for (std::uint32_t point : CodePoints(text->text)) {
            if (point != '\n' && !TTF_GlyphIsProvided32(font, point)) {
                std::ostringstream line;
                line << name << " has no glyph for U+" << std::hex << point;
                problems.push_back(line.str());
            }
        }
        TextCache::Key key;
        key.pixelSize = pixelSize;
        key.bold = text->bold;
        key.wrapWidth = std::max(0, static_cast<int>(std::floor(box.width)));
        const float horizontal = Platform::HorizontalFraction(text->alignment);
        key.align = horizontal < 0.25f   ? TextCache::Align::Left
                    : horizontal < 0.75f ? TextCache::Align::Center
                                         : TextCache::Align::Right;
        // A word that the renderer's wrapping splits over two lines when drawn alone at the
        // box's width is broken inside itself in the text too ("Закр" / "ыть"): measured with
        // the renderer's own wrapping, not a second guess of it.
        std::string word;
        for (std::size_t at = 0; at <= text->text.size(); ++at) {
            const char c = at < text->text.size() ? text->text[at] : ' ';
            if (c != ' ' && c != '\n') {
                word += c;
                continue;
            }
            if (!word.empty()) {
                TextCache::Key alone = key;
                alone.text = word;
                TextCache::Key unwrapped = alone;
                unwrapped.wrapWidth = 0;
                const TextCache::Entry* wrapped = renderer.texts().Get(alone);
                const int wrappedHeight = wrapped ? wrapped->height : 0;
                const TextCache::Entry* whole = renderer.texts().Get(unwrapped);
                if (whole && wrappedHeight > whole->height) {
                    problems.push_back(name + ": the word \"" + word +
                                       "\" is broken inside itself at " +
                                       std::to_string(key.wrapWidth) + " px");
                }
            }
            word.clear();
        }
        key.text = text->text;
        const TextCache::Entry* drawn = renderer.texts().Get(key);
        if (!drawn) {
            problems.push_back(name + " was not drawn");
            continue;
        }
        if (static_cast<float>(drawn->width) > box.width + 1.0f) {
            problems.push_back(name + " is too wide (" + std::to_string(drawn->width) + " > " +
                               std::to_string(box.width) + ")");
        }
        if (static_cast<float>(drawn->height) > box.height + 1.0f) {
            problems.push_back(name + " is too tall for its box (" + std::to_string(drawn->height) +
                               " > " + std::to_string(box.height) + ")");
        }
        ++checked;
    }
    if (checked == 0) {
        problems.push_back("no text under " + root.name());
    }
    return problems;
}

// Every shown text under `root`, checked as drawn in the last frame.
inline void ExpectTextsDrawnWhole(Renderer& renderer, const Platform::GameObject& root) {
    for (const std::string& problem : TextProblems(renderer, root)) {
        ADD_FAILURE() << problem;
    }
}

inline void ExpectTextsDrawnWhole(GameWindow& window, const Platform::GameObject& root) {
    ExpectTextsDrawnWhole(window.renderer(), root);
}

// Whether `value` drawn as the object's text lies inside its box, measured with the font and
// the wrapping the painter uses.
inline ::testing::AssertionResult TextFits(Renderer& renderer, Platform::GameObject* object,
                                           const std::string& value) {
    const auto* text = object ? object->GetComponent<Platform::Text>() : nullptr;
    if (!text) {
        return ::testing::AssertionFailure() << "no text";
    }
    const auto placement = text->rectTransform()->Resolve(Platform::RectTransform::Space::Screen);
    const Platform::Rect box = placement.MappedRect();
    TextCache::Key key;
    key.text = value;
    key.pixelSize = static_cast<int>(
        std::lround(static_cast<float>(text->fontSize) * std::fabs(placement.scale.y)));
    key.bold = text->bold;
    key.wrapWidth = static_cast<int>(std::floor(box.width));
    key.align = TextCache::Align::Center;
    const TextCache::Entry* drawn = renderer.texts().Get(key);
    if (!drawn) {
        return ::testing::AssertionFailure() << "\"" << value << "\" was not drawn";
    }
    if (static_cast<float>(drawn->width) > box.width + 1.0f ||
        static_cast<float>(drawn->height) > box.height + 1.0f) {
        return ::testing::AssertionFailure()
               << object->name() << ": \"" << value << "\" is " << drawn->width << " x "
               << drawn->height << " px in a box of " << box.width << " x " << box.height;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace ZoneControl::Frontend::Sdl::Testing
