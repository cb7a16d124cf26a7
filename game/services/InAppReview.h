#pragma once
// Our client of the in-app review service. On the desktop there is no such service: the
// review flow is the game's store page, a setting ("store_page_url", https), opened in the
// system browser. Both steps finish on a later frame, as the phone services do; a step that
// cannot run ends with the name of its error.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class InAppReview {
public:
    static constexpr const char* kStorePageKey = "store_page_url";

    enum class ReviewErrorCode { NoError, StorePageNotSet, StorePageInvalid, BrowserRefused };
    static std::string_view NameOf(ReviewErrorCode code);

    // What a granted request hands to the launch.
    struct ReviewInfo {
        std::string storePage;
    };

    // One asynchronous step: done on a later frame, with its error or its result.
    template <class Result>
    struct Operation {
        struct State {
            bool done = false;
            ReviewErrorCode error = ReviewErrorCode::NoError;
            Result result{};
        };
        std::shared_ptr<State> state = std::make_shared<State>();
        bool IsDone() const { return state->done; }
        ReviewErrorCode Error() const { return state->error; }
        const Result& GetResult() const { return state->result; }
    };

    // Opens a page; the system browser unless a test gives another.
    using Opener = std::function<bool(std::string_view)>;
    explicit InAppReview(Opener open = {});

    Operation<ReviewInfo> RequestReviewFlow();
    Operation<bool> LaunchReviewFlow(const ReviewInfo& info);
    // Finishes the steps started before this frame; the window's frame calls it.
    void Update();

private:
    Opener open_;
    std::function<void()> pending_;
};
