#pragma once
// The privacy notice: users in the chosen countries (or everyone, when so set) accept it
// once. On the first frame it asks the geolocation service for the user's country; a failed
// request, or none because no service is set, shows the notice as a match would. Accepting
// stores 1 under "gdpr", and the notice never shows again. The panel, built from the layout
// "UI/PrivacyNotice", links to the privacy policy and the terms of use.
//
// Settings (preference keys): "geolocation_endpoint" (a plain GET answering compact JSON with
// "countryCode" followed by "region"; empty by default: no request), "privacy_policy_url",
// "terms_of_use_url".
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

class GDPR : public engine::Singleton<GDPR> {
public:
    static constexpr const char* kAcceptKey = "gdpr";
    static constexpr const char* kEndpointKey = "geolocation_endpoint";
    static constexpr const char* kPrivacyKey = "privacy_policy_url";
    static constexpr const char* kTermsKey = "terms_of_use_url";

    // Show the notice to every user, whatever the country.
    bool useForAll = false;
    // The European list below rather than altCountryList.
    bool useECCountry = true;
    std::vector<std::string> _euCountryList{
        "US", "ES", "BE", "BG", "CZ", "DK", "DE", "EE", "IE", "EL", "ES", "FR", "HR", "IT", "CY",
        "LV", "LT", "LU", "HU", "MT", "NL", "AT", "PL", "PT", "RO", "SI", "SK", "FI", "SE", "UK"};
    std::vector<std::string> altCountryList;
    std::string privacyUrl;
    std::string termsUrl;

    // The text between the end of the first `start` and the first `end` after it; empty when
    // `source` lacks either.
    static std::string getBetween(std::string_view source, std::string_view start,
                                  std::string_view end);
    // The two-letter code of a geolocation answer; empty when it has none where expected.
    static std::string CountryCode(std::string_view answer);

    // Bound to the panel's buttons.
    void Accept();
    void OpenPrivacy();
    void OpenTerms();

    // Asks the service at `endpoint` (empty: the setting) and shows the notice as the answer
    // calls for; the first frame does it once per launch.
    void CheckCountry(std::string endpoint = {});
    // What the last check gave: the country code ("" for none) and the error, if it failed.
    bool Checked() const { return _checked; }
    const std::string& Country() const { return _country; }
    const std::string& LastError() const { return _lastError; }
    bool Accepted() const { return _accept; }
    bool PanelShown() const;

protected:
    // Builds the panel from its layout and reads the settings.
    void Awake() override;
    void Start() override;

private:
    void ShowGDPR();
    void Answered(const std::string& answer);
    // Logged as a warning unless nothing was asked (no service set).
    void Failed(const std::string& error, bool warn = true);

    engine::Ref<engine::GameObject> panelGDPR;
    bool _accept = false;
    bool _checked = false;
    std::string _country;
    std::string _lastError;
};
