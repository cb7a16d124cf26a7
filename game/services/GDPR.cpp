/*
 * Decides whether the user sees the privacy notice and records the acceptance. Awake loads the
 * page addresses and builds the hidden panel, so it has to run before Start, whose country check
 * may show that panel. The check ends in Failed or Answered: the first leads straight to ShowGDPR,
 * the second only for a listed country or when useForAll is set. ShowGDPR consults the stored
 * acceptance, which Accept writes.
 */
#include "game/services/GDPR.h"

#include "engine/core/Log.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/SystemBrowser.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"

using engine::Prefs;

namespace {
constexpr const char* kDefaultPrivacy = "https://nextbots-game.example/privacy";
constexpr const char* kDefaultTerms = "https://nextbots-game.example/terms";
}  // namespace

std::string GDPR::getBetween(std::string_view source, std::string_view start,
                             std::string_view end) {
    const auto from = source.find(start);
    if (from == std::string_view::npos) return {};
    const auto begin = from + start.size();
    // The search for the end begins behind the start marker, so an earlier end marker does not
    // count: "a]b[c]" with "[" and "]" gives "c".
    const auto to = source.find(end, begin);
    if (to == std::string_view::npos) return {};
    return std::string(source.substr(begin, to - begin));
}

std::string GDPR::CountryCode(std::string_view answer) {
    // Compact JSON puts `":"DE","` between the two keys.
    const std::string between = getBetween(answer, "countryCode", "region");
    // The eight characters are three of punctuation, the two letters and three more, so substr(3,
    // 2) picks "DE". A space after the colon makes nine and gives an empty code.
    return between.size() == 8 ? between.substr(3, 2) : std::string();
}

void GDPR::Awake() {
    privacyUrl = Prefs::GetString(kPrivacyKey, kDefaultPrivacy);
    termsUrl = Prefs::GetString(kTermsKey, kDefaultTerms);
    engine::GameObject* panel =
        engine::Resources::Instantiate("UI/PrivacyNotice", &GetGameObject());
    // Without the panel the country check still runs, because later uses of panelGDPR test it
    // first.
    if (!panel) return;
    panel->SetActive(false);
    panelGDPR = panel;
    const std::pair<const char*, void (GDPR::*)()> actions[] = {
        {"AcceptButton", &GDPR::Accept},
        {"PrivacyButton", &GDPR::OpenPrivacy},
        {"TermsButton", &GDPR::OpenTerms},
    };
    for (const auto& [name, action] : actions) {
        engine::GameObject* object = panel->Find(std::string("Backdrop/Panel/") + name);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        if (!button) {
            engine::Log::Error("the privacy notice lacks its ", name);
            continue;
        }
        button->OnClick().AddListener([this, action] { (this->*action)(); });
    }
}

void GDPR::Start() {
    CheckCountry();
}

void GDPR::CheckCountry(std::string endpoint) {
    // An endpoint passed in serves this one check; the stored setting is not changed.
    if (endpoint.empty()) endpoint = Prefs::GetString(kEndpointKey);
    auto* web = GetScene().GetSystem<engine::WebRequests>();
    if (endpoint.empty()) return Failed("no geolocation service is set", false);
    if (!web) return Failed("no web requests in this scene");
    // The reply may come after this component is gone. The callback tests the Ref before touching
    // any member, which a plain this would not allow.
    engine::Ref<GDPR> self = this;
    web->Get(endpoint, {}, [self](const engine::WebResponse& response) {
        if (!self) return;
        if (response.Succeeded()) return self->Answered(response.body);
        self->Failed(!response.error.empty() ? response.error
                                             : "status " + std::to_string(response.status));
    });
}

void GDPR::Failed(const std::string& error, bool warn) {
    _checked = true;
    _country.clear();
    _lastError = error;
    if (warn)
        engine::Log::Warning("GDPR: country check failed: ", error);
    else
        engine::Log::Info("GDPR: ", error);
    ShowGDPR();
}

void GDPR::Answered(const std::string& answer) {
    _checked = true;
    _lastError.clear();
    _country = CountryCode(answer);
    if (useForAll) return ShowGDPR();
    // A code listed twice, as "ES" is, only activates the same panel again.
    for (const std::string& entry : useECCountry ? _euCountryList : altCountryList)
        if (entry == _country) ShowGDPR();
}

void GDPR::ShowGDPR() {
    // Read from the preferences again, so an acceptance from an earlier run keeps the panel
    // hidden.
    _accept = Prefs::GetInt(kAcceptKey, 0) != 0;
    if (!_accept && panelGDPR) panelGDPR->SetActive(true);
}

void GDPR::Accept() {
    Prefs::SetInt(kAcceptKey, 1);
    _accept = true;
    if (panelGDPR) panelGDPR->SetActive(false);
}

bool GDPR::PanelShown() const {
    return panelGDPR && panelGDPR->ActiveSelf();
}

void GDPR::OpenPrivacy() {
    engine::SystemBrowser::Open(privacyUrl);
}

void GDPR::OpenTerms() {
    engine::SystemBrowser::Open(termsUrl);
}
