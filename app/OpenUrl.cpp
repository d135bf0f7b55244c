/*
 * Switches its whole object off on Awake when URL is empty; Open passes URL on unchanged.
 */
#include "app/OpenUrl.h"

#include "platform/Application.h"
#include "platform/GameObject.h"

namespace Orvel::Core {

void OpenUrl::Awake() {
    if (URL.empty()) {
        gameObject()->SetActive(false);
    }
}

void OpenUrl::Open() {
    Platform::Application::OpenURL(URL);
}

}  // namespace Orvel::Core
