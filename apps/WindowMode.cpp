#include "apps/WindowMode.h"

#include <string>
#include <vector>

#include "apps/RunSeed.h"
#include "frontend/sdl/AlertBox.h"
#include "frontend/sdl/InputScript.h"
#include "frontend/sdl/RendererChoice.h"
#include "platform/Log.h"
#include "platform/Random.h"

#ifdef __EMSCRIPTEN__
#include "core/localization/LocalizationManager.h"
#include "core/localization/LocalizedText.h"
#include "frontend/sdl/WebPage.h"
#include "frontend/sdl/WebPageLook.h"
#include "platform/Canvas.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/PreferenceStore.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/Text.h"
#include "platform/Time.h"
#endif

namespace ZoneControl::App {

using Frontend::Sdl::InputScript;
using Frontend::Sdl::SdlApp;
using Frontend::Sdl::SdlAppOptions;

#ifdef __EMSCRIPTEN__
namespace {

namespace WebPage = Frontend::Sdl::WebPage;

// A strip across the top of the screen that says, once, that progress will not be kept:
// when the browser refuses storage at the start, or when it stops keeping the data later.
// It goes after a few seconds; taps pass through it.
class StorageNotice : public Platform::Component {
public:
    static constexpr float kSeconds = 8.0f;

    Platform::GameObject* strip = nullptr;

    void Show(const std::string& why) {
        if (shown_) {
            return;
        }
        shown_ = true;
        Platform::Log::Warning("Browser storage unavailable (" + why +
                               "); progress will not be kept");
        left_ = kSeconds;
        strip->SetActive(true);
    }

protected:
    void Update() override {
        if (!shown_ && WebPage::StorageLost()) {
            Show("a write was refused");
        }
        if (left_ > 0.0f) {
            left_ -= Platform::Time::unscaledDeltaTime();
            if (left_ <= 0.0f) {
                strip->SetActive(false);
            }
        }
    }

private:
    bool shown_ = false;
    float left_ = 0.0f;
};

StorageNotice* MakeStorageNotice(Platform::Scene& scene) {
    auto* canvas = scene.FindFirst<Platform::Canvas>();
    if (!canvas) {
        return nullptr;
    }
    Platform::GameObject* strip = scene.CreateObject("StorageNotice", canvas->gameObject());
    auto* box = strip->AddComponent<Platform::RectTransform>();
    box->anchorMin = {0.0f, 1.0f};
    box->anchorMax = {1.0f, 1.0f};
    box->pivot = {0.5f, 1.0f};
    box->sizeDelta = {0.0f, 200.0f};
    auto* backdrop = strip->AddComponent<Platform::Image>();
    backdrop->color = {0.1f, 0.1f, 0.12f, 0.88f};
    backdrop->raycastTarget = false;

    Platform::GameObject* label = scene.CreateObject("Text", strip);
    auto* inset = label->AddComponent<Platform::RectTransform>();
    inset->anchorMin = {0.0f, 0.0f};
    inset->anchorMax = {1.0f, 1.0f};
    inset->sizeDelta = {-80.0f, -30.0f};
    auto* text = label->AddComponent<Platform::Text>();
    text->fontSize = 40;
    text->color = Platform::Color::White();
    text->alignment = Platform::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    label->AddComponent<Orvel::Core::LocalizationSystem::LocalizedText>()->LocalizationKey =
        "Common/ProgressNotKept";
    strip->SetActive(false);

    // The watcher stays active while the strip is hidden.
    auto* notice = canvas->gameObject()->AddComponent<StorageNotice>();
    notice->strip = strip;
    return notice;
}

// The store's file lives in the browser's storage when the page could mount it: every commit
// is copied there. Otherwise the game plays on from memory and says so once.
void KeepStoreInBrowser(Platform::Scene& scene) {
    StorageNotice* notice = MakeStorageNotice(scene);
    std::string reason;
    auto* sqlite =
        dynamic_cast<Platform::SqlitePreferenceStore*>(&Platform::PreferenceStore::Current());
    if (!WebPage::StorageKept(&reason) || !sqlite) {
        if (notice) {
            notice->Show(sqlite ? reason : "the store could not be opened");
        }
        return;
    }
    sqlite->OnCommitted([] { WebPage::KeepStorage(); });
    // What the scene wrote while it was built.
    WebPage::KeepStorage();
}

}  // namespace
#endif

bool WindowAvailable(std::string* reason) {
    return SdlApp::HasDisplay(reason);
}

std::optional<SdlAppOptions> WindowSettings(const Options& options, std::ostream& err) {
    SdlAppOptions window;
    window.windowWidth = options.windowWidth;
    window.windowHeight = options.windowHeight;
    window.frames = options.frames > 0 ? options.frames : 0;
    window.screenshotFile = options.screenshotFile;
    window.scriptFile = options.scriptFile;
    // The option table accepts only the three names.
    Frontend::Sdl::ParseRendererKind(options.renderer, window.renderer);
    if (!options.scriptFile.empty()) {
        std::vector<std::string> errors;
        window.script = InputScript::Load(options.scriptFile, errors);
        if (!window.script) {
            err << "zonecontrol: "
                << (errors.empty() ? "the script " + options.scriptFile + " could not be read"
                                   : errors.front())
                << "\n";
            return std::nullopt;
        }
        for (const std::string& error : errors) {
            Platform::Log::Warning("Script " + options.scriptFile + ", " + error);
        }
    }
    return window;
}

void TellPlayer(const std::string& message, const SdlAppOptions& settings, std::ostream& err) {
    err << "zonecontrol: " << message << "\n";
    err.flush();
    const bool automated = settings.frames > 0 || !settings.scriptFile.empty();
    if (!automated) {
        Frontend::Sdl::AlertBox::Show("Zone Control", message);
    }
}

std::uint64_t SeedWindow(const Options& options) {
    const std::uint64_t seed = RunSeed(options);
    Platform::Random::Seed(seed);
    Platform::Log::Info("Random seed " + std::to_string(seed) + " (--seed " + std::to_string(seed) +
                        " plays the same match again)");
    return seed;
}

void PrepareGameScene([[maybe_unused]] Platform::Scene& scene) {
#ifdef __EMSCRIPTEN__
    KeepStoreInBrowser(scene);
    // The page shows its own words and colours before the game runs: it learns them from here.
    Frontend::Sdl::WebPageLook::Follow(scene, [] {
        using namespace Orvel::Core::LocalizationSystem;
        return LanguageName(LocalizationManager::Language());
    });
#endif
}

int RunWindow(const SdlAppOptions& settings, Platform::Scene& scene, std::ostream& err) {
#ifdef __EMSCRIPTEN__
    // In the browser Run hands the frame loop to the page and never returns; the stack it
    // leaves is not kept, so the window lives on the heap for the page's lifetime.
    SdlApp& app = *new SdlApp(settings);
#else
    SdlApp app(settings);
#endif
    if (!app.Open()) {
        err << "zonecontrol: the window could not be opened\n";
        return 1;
    }
    const int status = app.Run(scene);
    if (status == 1) {
        err << "zonecontrol: the screenshot could not be written to "
            << settings.screenshotFile.string() << "\n";
    } else if (status == 2) {
        err << "zonecontrol: the script " << settings.scriptFile.string() << " could not be read\n";
    }
    return status;
}

int RunWindow(const Options& options, Platform::Scene& scene, std::ostream& err) {
    const std::optional<SdlAppOptions> settings = WindowSettings(options, err);
    if (!settings) {
        return 2;
    }
    return RunWindow(*settings, scene, err);
}

}  // namespace ZoneControl::App
