/*
 * Recorder components append a "label.Hook" line to a shared Journal for each lifecycle call they
 * override, so tests can compare the order of hooks across objects as plain strings. SceneFixture
 * owns that Journal and a scene, resets the clock for them, and steps the scene through Frames.
 */
#pragma once
// A component that writes each hook it receives into a shared journal.
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line); }
    bool Has(const std::string& line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
};

class Recorder : public engine::Component {
public:
    // The journal is held by pointer and must outlive the component, because OnDestroy writes to
    // it too.
    Recorder(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}

protected:
    void Awake() override { journal_->Add(label_ + ".Awake"); }
    void OnEnable() override { journal_->Add(label_ + ".OnEnable"); }
    void Start() override { journal_->Add(label_ + ".Start"); }
    void FixedUpdate() override { journal_->Add(label_ + ".FixedUpdate"); }
    void Update() override { journal_->Add(label_ + ".Update"); }
    void LateUpdate() override { journal_->Add(label_ + ".LateUpdate"); }
    void OnDisable() override { journal_->Add(label_ + ".OnDisable"); }
    void OnDestroy() override { journal_->Add(label_ + ".OnDestroy"); }

private:
    Journal* journal_;
    std::string label_;
};

// A scene whose clock starts at zero.
struct SceneFixture {
    SceneFixture() { engine::Time::Reset(); }
    Journal journal;  // outlives the scene, whose teardown still reports hooks
    engine::Scene scene;
    // At the default step 30 frames make about half a second; a count of zero or less steps
    // nothing.
    void Frames(int count, float seconds = 1.f / 60.f) {
        for (int i = 0; i < count; ++i) scene.Frame(seconds);
    }
};
