#pragma once

// The privacy policy the consent question refers to; the build can name its own page.
#ifndef ZC_PRIVACY_POLICY_URL
#define ZC_PRIVACY_POLICY_URL "https://zonecontrol.example/privacy"
#endif

namespace ZoneControl::Scenes {
inline constexpr const char* kPrivacyPolicyUrl = ZC_PRIVACY_POLICY_URL;
}
