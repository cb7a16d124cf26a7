/*
 * Connects the window's buttons to the review client and runs the review as a task. Rate starts
 * ReviewTask, which waits for the request, passes its result to the launch and hides the window if
 * both succeed. Update drives the client, and without it neither wait would end.
 */
#include "game/services/RateUsWindow.h"

#include "engine/core/Log.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "game/ui/Interface.h"

RateUsWindow* RateUsWindow::Find() {
    Interface* ui = Interface::Instance();
    return ui ? dynamic_cast<RateUsWindow*>(ui->Windows().RateUs.Get()) : nullptr;
}

void RateUsWindow::Awake() {
    if (auto* rate = Part<engine::Button>("RateButton"))
        rate->OnClick().AddListener([this] { Rate(); });
    if (auto* close = Part<engine::Button>("RateUsCloseButton"))
        close->OnClick().AddListener([this] { Hide(); });
}

void RateUsWindow::Show() {
    // A client given through SetReviewManager beforehand is kept.
    if (!_reviewManager) _reviewManager = std::make_unique<InAppReview>();
    GetGameObject().SetAsLastSibling();
    WindowCore::Show();
}

void RateUsWindow::Update() {
    if (_reviewManager) _reviewManager->Update();
}

void RateUsWindow::Rate() {
    // Further clicks during a review are ignored, which also keeps a second request from replacing
    // the client's waiting step.
    if (Reviewing() || !_reviewManager) return;
    _review = StartTask(ReviewTask(), "Review");
}

engine::Task RateUsWindow::ReviewTask() {
    // The lambda's copy of the operation shares its state, so it sees the change that Update
    // makes.
    const auto request = _reviewManager->RequestReviewFlow();
    auto requestDone = [request] { return request.IsDone(); };
    co_await engine::WaitUntil(requestDone);
    _lastError = request.Error();
    if (_lastError != InAppReview::ReviewErrorCode::NoError) {
        engine::Log::Warning("RateUsWindow: review request failed: ", LastError());
        co_return;
    }
    const auto launch = _reviewManager->LaunchReviewFlow(request.GetResult());
    auto launchDone = [launch] { return launch.IsDone(); };
    co_await engine::WaitUntil(launchDone);
    _lastError = launch.Error();
    if (_lastError != InAppReview::ReviewErrorCode::NoError) {
        engine::Log::Warning("RateUsWindow: review flow failed: ", LastError());
        co_return;
    }
    Hide();
}
