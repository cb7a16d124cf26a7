/*
 * Runs the review in two steps, each stored as a closure that the next Update executes. The
 * request checks the store page setting, and its result is what the caller passes to the launch,
 * which gives the page to the opener. The returned operation and the closure share one state, so
 * the caller sees the outcome through its own copy.
 */
#include "game/services/InAppReview.h"

#include "engine/platform/SystemBrowser.h"
#include "engine/prefs/Prefs.h"

std::string_view InAppReview::NameOf(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::StorePageNotSet:
            return "StorePageNotSet";
        case ReviewErrorCode::StorePageInvalid:
            return "StorePageInvalid";
        case ReviewErrorCode::BrowserRefused:
            return "BrowserRefused";
    }
    return "Unknown";
}

InAppReview::InAppReview(Opener open) : open_(std::move(open)) {
    if (!open_) open_ = [](std::string_view url) { return engine::SystemBrowser::Open(url); };
}

InAppReview::Operation<InAppReview::ReviewInfo> InAppReview::RequestReviewFlow() {
    Operation<ReviewInfo> operation;
    // There is one slot for a waiting step: starting another before Update replaces it, and the
    // replaced operation never becomes done.
    pending_ = [state = operation.state] {
        const std::string page = engine::Prefs::GetString(kStorePageKey);
        if (page.empty())
            state->error = ReviewErrorCode::StorePageNotSet;
        else if (!page.starts_with("https://") || !engine::SystemBrowser::IsWebAddress(page))
            state->error = ReviewErrorCode::StorePageInvalid;
        else
            state->result.storePage = page;
        state->done = true;
    };
    return operation;
}

InAppReview::Operation<bool> InAppReview::LaunchReviewFlow(const ReviewInfo& info) {
    Operation<bool> operation;
    pending_ = [this, state = operation.state, page = info.storePage] {
        state->result = open_(page);
        if (!state->result) state->error = ReviewErrorCode::BrowserRefused;
        state->done = true;
    };
    return operation;
}

void InAppReview::Update() {
    if (!pending_) return;
    // The slot is emptied before the step runs, so a step started from inside it would wait for
    // the next Update.
    auto step = std::move(pending_);
    pending_ = nullptr;
    step();
}
