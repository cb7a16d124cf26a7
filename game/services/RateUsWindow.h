#pragma once
// Asks the user to rate the game and, when they agree, runs the review flow (on the desktop:
// the store page in the system browser). Offered at most once per installation, after the
// first rank reward, by the menu's rank ladders, which set Saves::RateUsShown first; the
// window never touches it.
// Review errors are logged as warnings by name and leave the window open. Built from the
// layout "UI/RateUsWindow".
#include <memory>
#include <string_view>

#include "engine/tasks/Task.h"
#include "game/services/InAppReview.h"
#include "game/ui/WindowCore.h"

class RateUsWindow : public WindowCore {
public:
    // The window the interface holds; null before it is built.
    static RateUsWindow* Find();
    // Creates the review client on the first show, then shows the window.
    void Show() override;
    // Bound to the rate button: request the review flow, then launch it; hidden on success.
    void Rate();
    // A review client of the caller's making (tests).
    void SetReviewManager(std::unique_ptr<InAppReview> manager) {
        _reviewManager = std::move(manager);
    }

    bool Reviewing() const { return _review.Running(); }
    // The error name of the last review attempt; "NoError" after a success or before any.
    std::string_view LastError() const { return InAppReview::NameOf(_lastError); }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Task ReviewTask();

    std::unique_ptr<InAppReview> _reviewManager;
    InAppReview::ReviewErrorCode _lastError = InAppReview::ReviewErrorCode::NoError;
    engine::TaskHandle _review;
};
