/*
 * Delivers a pause or resume to the scene's listeners one after another, checking each just before
 * its call.
 */
#include "platform/ApplicationPause.h"

#include <exception>

#include "platform/Log.h"
#include "platform/Scene.h"

namespace Platform {

void ApplicationPause::Send(Scene& scene, bool paused) {
    for (ApplicationPauseListener* listener : scene.FindAll<ApplicationPauseListener>()) {
        // One listener may switch another off as it answers.
        if (!listener->isActiveAndEnabled()) {
            continue;
        }
        // The try is inside the loop, so a throw, even of something not derived from
        // std::exception, ends only this listener's call.
        try {
            listener->OnApplicationPause(paused);
        } catch (const std::exception& error) {
            Log::Exception(error.what());
        } catch (...) {
            Log::Exception("unknown exception in an application pause listener");
        }
    }
}

}  // namespace Platform
