/*
 * Keeps one drawing colour for the whole program, white at first, which WithGizmoColor changes for
 * the length of a callback; the editor calls are empty and Dialog answers false.
 */
#include "core/ui/DebugUtils.h"

namespace Orvel::Core::Helps {
namespace {

// The static is built on the first call, so it is ready even for code that runs during static
// initialisation.
Platform::Color& CurrentGizmoColor() {
    static Platform::Color colour = Platform::Color::White();
    return colour;
}

// Puts the previous colour back when the action is over, however it ends.
class GizmoColorScope {
public:
    // The old colour is saved in the initialiser, before the body overwrites it.
    explicit GizmoColorScope(Platform::Color colour) : previous_(CurrentGizmoColor()) {
        CurrentGizmoColor() = colour;
    }
    ~GizmoColorScope() { CurrentGizmoColor() = previous_; }
    // A copy would restore the colour a second time, perhaps over a newer one.
    GizmoColorScope(const GizmoColorScope&) = delete;
    GizmoColorScope& operator=(const GizmoColorScope&) = delete;

private:
    Platform::Color previous_;
};

}  // namespace

void DebugUtils::DrawString(std::string_view, Platform::Vec3, std::optional<Platform::Color>) {}

void DebugUtils::ClearConsole() {}

void DebugUtils::RepaintSceneView() {}

void DebugUtils::ProgressBar(std::string_view, float, float) {}

void DebugUtils::ClearProgressBar() {}

bool DebugUtils::Dialog(std::string_view, std::string_view) {
    return false;
}

void DebugUtils::WithGizmoColor(Platform::Color colour, const std::function<void()>& action) {
    // Nested calls unwind in reverse: with red outside and blue inside, red returns when the inner
    // call ends. An empty action is skipped because calling an empty std::function throws.
    GizmoColorScope scope(colour);
    if (action) {
        action();
    }
}

Platform::Color DebugUtils::GizmoColor() {
    return CurrentGizmoColor();
}

void DebugUtils::GizmoColor(Platform::Color colour) {
    CurrentGizmoColor() = colour;
}

}  // namespace Orvel::Core::Helps
