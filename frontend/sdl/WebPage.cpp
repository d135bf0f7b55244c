/*
 * Connects the game with the web page around it, in Emscripten builds only. Calls from the game
 * read state or run hooks on the page's Module object, and a hook the page did not set is passed
 * over. In the other direction AnswerQueries gives the page a pointer to the scene and window, and
 * zc_web_query takes it back with a request in words. The answer is JSON text, its rectangles in
 * the page's CSS pixels.
 */
#include "frontend/sdl/WebPage.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "frontend/sdl/DrawHelpers.h"
#include "frontend/sdl/Window.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/TileLayer.h"

// EM_ASM's JavaScript names its arguments $0, $1, ...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

namespace ZoneControl::Frontend::Sdl::WebPage {
namespace {

// Both pointers are borrowed: the scene and the window must outlive the last query made with them.
struct QueryContext {
    const Platform::Scene* scene = nullptr;
    const Window* window = nullptr;
};

// Screen pixels (origin lower-left) to the page's CSS pixels (origin upper-left).
Platform::Vec2 ToPage(const Window& window, float x, float y) {
    // With a window of 800 by 600 and a drawable of 1600 by 1200 the scale is 0.5, so screen point
    // (400, 1000) lands at (200, 100) on the page. An axis without pixels keeps scale 1 rather
    // than dividing by zero.
    const Platform::IntPair css = window.size();
    const Platform::IntPair pixels = window.drawableSize();
    const float sx = pixels.x > 0 ? static_cast<float>(css.x) / static_cast<float>(pixels.x) : 1;
    const float sy = pixels.y > 0 ? static_cast<float>(css.y) / static_cast<float>(pixels.y) : 1;
    return {x * sx, (static_cast<float>(pixels.y) - y) * sy};
}

// The camera the renderer draws the world with.
const Platform::Camera* MainCamera(const Platform::Scene& scene) {
    // The first camera tagged MainCamera wins; failing that, the first one found, and null when
    // the scene has none.
    const Platform::Camera* camera = nullptr;
    for (const Platform::Camera* candidate : scene.FindAll<Platform::Camera>()) {
        if (candidate->gameObject()->CompareTag("MainCamera")) {
            return candidate;
        }
        if (!camera) {
            camera = candidate;
        }
    }
    return camera;
}

// The page's rectangle of a board cell: {left, top, width, height}; null without a camera.
nlohmann::json CellRect(const QueryContext& context, int x, int y) {
    const Platform::Camera* camera = MainCamera(*context.scene);
    if (!camera) {
        return nullptr;
    }
    // A cell covers the world from (x, y) to (x + 1, y + 1) at z 0, so two opposite corners are
    // enough.
    const auto corner = [&](int cx, int cy) {
        const Platform::Vec3 screen =
            camera->WorldToScreenPoint({static_cast<float>(cx), static_cast<float>(cy), 0.0f});
        return ToPage(*context.window, screen.x, screen.y);
    };
    const Platform::Vec2 a = corner(x, y);
    const Platform::Vec2 b = corner(x + 1, y + 1);
    // Page y runs downwards, so the second corner may have the smaller y: corners (100, 300) and
    // (140, 260) give {100, 260, 40, 40}.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

nlohmann::json Rgba(Platform::Color color) {
    const SDL_Color c = ToSdlColor(color);
    return {c.r, c.g, c.b, c.a};
}

// Beyond "found", a key is present only when the object has the matching component, so the page
// must test for each. The text may come from a child, as with a button's label.
nlohmann::json DescribeObject(const QueryContext& context, const std::string& name) {
    const Platform::GameObject* object = context.scene->Find(name);
    if (!object) {
        return {{"found", false}};
    }
    nlohmann::json answer{{"found", true}};
    if (const auto* rect = object->GetComponent<Platform::RectTransform>()) {
        const Platform::Rect box = rect->ScreenRect();
        // Screen y grows upwards, so the box's upper edge is y + height; ToPage turns it into the
        // smaller page y.
        const Platform::Vec2 topLeft = ToPage(*context.window, box.x, box.y + box.height);
        const Platform::Vec2 bottomRight = ToPage(*context.window, box.x + box.width, box.y);
        answer["rect"] = {topLeft.x, topLeft.y, bottomRight.x - topLeft.x,
                          bottomRight.y - topLeft.y};
    }
    if (const auto* text = object->GetComponentInChildren<Platform::Text>()) {
        answer["text"] = text->text;
    }
    if (const auto* button = object->GetComponent<Platform::Button>()) {
        answer["interactable"] = button->IsUsable();
    }
    return answer;
}

// A missing object and one without a tile layer get the same answer, "found" false.
nlohmann::json DescribeTiles(const QueryContext& context, const std::string& name) {
    const Platform::GameObject* object = context.scene->Find(name);
    const Platform::TileLayer* layer =
        object ? object->GetComponent<Platform::TileLayer>() : nullptr;
    if (!layer) {
        return {{"found", false}};
    }
    nlohmann::json cells = nlohmann::json::array();
    layer->ForEachTile([&](Platform::CellPos cell, Platform::TileRef tile) {
        // What the renderer draws: the sprite (when there is one) tinted by this colour.
        cells.push_back({{"cell", {cell.x, cell.y}},
                         {"rect", CellRect(context, cell.x, cell.y)},
                         {"color", Rgba(Multiply(tile->color, layer->color()))},
                         {"sprite", tile->sprite ? tile->sprite->path : std::string()}});
    });
    return {{"found", true}, {"cells", std::move(cells)}};
}

// Understands "object NAME", "tiles NAME" and "cell X Y", as in "cell 3 4". Words are split at
// white space, so a name is a single word. A cell request without two whole numbers falls through
// to the error answer.
nlohmann::json Answer(const QueryContext& context, const std::string& request) {
    std::istringstream words(request);
    std::string verb;
    words >> verb;
    if (verb == "object" || verb == "tiles") {
        std::string name;
        words >> name;
        return verb == "object" ? DescribeObject(context, name) : DescribeTiles(context, name);
    }
    if (verb == "cell") {
        int x = 0;
        int y = 0;
        if (words >> x >> y) {
            return {{"rect", CellRect(context, x, y)}};
        }
    }
    return {{"error", "unknown request: " + request}};
}

}  // namespace

bool StorageKept(std::string* reason) {
    // A page that set up no zcStorage counts as not keeping anything.
    const int kept = EM_ASM_INT({ return Module.zcStorage && Module.zcStorage.kept ? 1 : 0; });
    if (!kept && reason) {
        // The reason is fetched in two steps: this call measures it in UTF-8 bytes plus the
        // closing zero, and the next one copies it into a buffer of that size.
        const int size = EM_ASM_INT({
            var why = (Module.zcStorage && Module.zcStorage.reason) || 'the page set up no storage';
            return lengthBytesUTF8(why) + 1;
        });
        std::string text(static_cast<std::size_t>(size), '\0');
        EM_ASM(
            {
                var why =
                    (Module.zcStorage && Module.zcStorage.reason) || 'the page set up no storage';
                stringToUTF8(why, $0, $1);
            },
            text.data(), size);
        // stringToUTF8 writes a closing zero, which must not stay in the string: a reason of 4
        // bytes fills a buffer of 5 and is cut back to 4.
        text.resize(text.find('\0'));
        *reason = text;
    }
    return kept != 0;
}

void KeepStorage() {
    EM_ASM({
        if (Module.zcKeepStorage) {
            Module.zcKeepStorage();
        }
    });
}

// Also false when the page has no storage object; StorageKept is what reports that case.
bool StorageLost() {
    return EM_ASM_INT({ return Module.zcStorage && Module.zcStorage.lost ? 1 : 0; }) != 0;
}

void AnswerQueries(const Platform::Scene& scene, const Window& window) {
    // The page holds the context for as long as it lives, as it holds the window.
    auto* context = new QueryContext{&scene, &window};
    // The pointer reaches JavaScript as a plain number, which zc_web_query later casts back to a
    // QueryContext.
    EM_ASM({ Module.zcQueryContext = $0; }, context);
}

void FrameDone(double milliseconds) {
    EM_ASM(
        {
            if (Module.zcFrameDone) {
                Module.zcFrameDone($0);
            }
        },
        milliseconds);
}

// Uses up one waiting Back per call: with two waiting, three calls give true, true, false.
bool TakeBack() {
    return EM_ASM_INT({
               var page = Module.zcPage;
               if (!page || page.backs <= 0) {
                   return 0;
               }
               page.backs -= 1;
               return 1;
           }) != 0;
}

void LeavePage() {
    EM_ASM({
        if (Module.zcPage && Module.zcPage.leave) {
            Module.zcPage.leave();
        }
    });
}

FullScreenState FullScreen() {
    // Bit 0 fills the first field of the result and bit 1 the second, so 2 sets only the second.
    // Without the page's hook both are false.
    const int bits = EM_ASM_INT({
        var page = Module.zcPage;
        return page && page.fullScreen ? page.fullScreen() : 0;
    });
    return {(bits & 1) != 0, (bits & 2) != 0};
}

// Called by the page's Module.zcQuery; the answer is left in Module.zcAnswer.
extern "C" EMSCRIPTEN_KEEPALIVE void zc_web_query(const void* context, const char* request) {
    // A null request is treated as an empty one and gets the error answer.
    const nlohmann::json answer =
        Answer(*static_cast<const QueryContext*>(context), request ? request : "");
    // The dumped string is a temporary that lasts to the end of this statement; UTF8ToString
    // copies it into a JavaScript string before then.
    EM_ASM({ Module.zcAnswer = UTF8ToString($0); }, answer.dump().c_str());
}

}  // namespace ZoneControl::Frontend::Sdl::WebPage

#endif
