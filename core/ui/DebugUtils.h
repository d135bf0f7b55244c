#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/Math.h"

namespace Orvel::Core::Helps {

// Debug drawing and editor conveniences. The game has no editor, so all but the gizmo
// colour do nothing; they stay so that debug code calling them builds unchanged.
class DebugUtils {
public:
    static void DrawString(std::string_view text, Platform::Vec3 worldPosition,
                           std::optional<Platform::Color> colour = std::nullopt);
    static void ClearConsole();
    static void RepaintSceneView();
    static void ProgressBar(std::string_view name, float done, float max);
    static void ClearProgressBar();
    // Always false: there is nobody to answer.
    static bool Dialog(std::string_view title, std::string_view message);

    // Runs `action` with the debug-drawing colour set to `colour`, then restores the previous
    // colour, also when the action throws.
    static void WithGizmoColor(Platform::Color colour, const std::function<void()>& action);

    // The colour debug drawing uses now.
    static Platform::Color GizmoColor();
    static void GizmoColor(Platform::Color colour);
};

}  // namespace Orvel::Core::Helps
