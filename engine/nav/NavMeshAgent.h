#pragma once
// Moves its object over the navigation mesh of its agent type, steering round the other
// agents of that type (DetourCrowd). Paths are planned at once when asked; the object is moved and
// turned by Navigation each frame after the components' Update. Needs a Navigation in the scene.
#include <string>

#include "engine/core/Component.h"
#include "engine/nav/NavPath.h"

namespace engine {

class Navigation;
class NavMesh;

class NavMeshAgent : public Component {
public:
    NavMeshAgent() = default;
    // A copy (a template's clone) keeps the settings and none of the motion.
    NavMeshAgent(const NavMeshAgent& other) : Component(other), settings_(other.settings_) {}

    // Top speed, metres per second.
    float Speed() const { return settings_.speed; }
    void SetSpeed(float speed);
    // Metres per second squared, both speeding up and braking.
    float Acceleration() const { return settings_.acceleration; }
    void SetAcceleration(float acceleration);
    // Degrees per second the object turns towards where it is heading.
    float AngularSpeed() const { return settings_.angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond) { settings_.angularSpeed = degreesPerSecond; }
    // The agent stops and drops its path this close to the end of it.
    float StoppingDistance() const { return settings_.stoppingDistance; }
    void SetStoppingDistance(float metres) { settings_.stoppingDistance = metres; }
    // Index into Navigation::AgentTypes(); a change moves the agent to that type's mesh.
    int AgentTypeID() const { return settings_.agentType; }
    void SetAgentTypeID(int agentType);
    std::string AgentTypeName() const;

    // Plans a path from where the agent stands; false (and no path) when there is none.
    bool SetDestination(Vec3 point);
    Vec3 Destination() const { return destination_; }
    // Follows a path from Navigation::CalculatePath; false for an invalid one.
    bool SetPath(const NavPath& path);
    void ResetPath();
    // Moves at once to the mesh point nearest to `position`, dropping the path; false when
    // no mesh is within reach.
    bool Warp(Vec3 position);

    // Status of the last path given or planned.
    NavPathStatus PathStatus() const { return status_; }
    bool HasPath() const { return hasPath_; }
    // Along the path; 0 without one.
    float RemainingDistance() const;
    // RemainingDistance() > metres, with no more of the path walked than it takes.
    bool RemainingDistanceAbove(float metres) const;
    // A stopped agent brakes and keeps its path; resuming plans it again.
    bool IsStopped() const { return stopped_; }
    void SetStopped(bool stopped);
    // A held agent stands exactly where it is: it drops its path, refuses new ones and keeps
    // no speed, and the crowd's pushes do not move it; the others steer round it as round a
    // post. Released, it stays put until it is given a path.
    bool IsHeld() const { return held_; }
    void SetHeld(bool held);
    Vec3 Velocity() const;
    bool IsOnNavMesh() const { return crowdIndex_ >= 0; }

protected:
    // Joins the scene's Navigation; stands on the mesh at once when one is within reach,
    // otherwise at the first Update that finds one.
    void OnEnable() override;
    // Leaves the crowd; the path is kept for when it is enabled again.
    void OnDisable() override;

private:
    friend class Navigation;
    struct Settings {
        float speed = 3.5f;
        float acceleration = 8.f;
        float angularSpeed = 120.f;
        float stoppingDistance = 0.f;
        int agentType = 0;
    };

    // Called by Navigation: the mesh is going away.
    void Detach();
    // Called by Navigation before the crowd step: placement, moves made by others.
    void BeforeCrowdStep();
    // Called by Navigation after the crowd step: pose written back, arrival once `stepped`
    // (an agent left out of this step has not looked at its new path yet).
    void AfterCrowdStep(float seconds, bool stepped);

    bool Place();
    void Leave();
    void ApplySettings();
    // Called by Navigation: whether it steers round its neighbours or only keeps apart.
    void SetDodging(bool dodging);
    bool Follow(const NavPath& path);
    void Stop();
    void TurnTowards(Vec3 velocity, float seconds);
    bool Arrived() const;
    void Pin();

    Settings settings_;
    Navigation* navigation_ = nullptr;
    NavMesh* mesh_ = nullptr;
    int crowdIndex_ = -1;
    Vec3 destination_{0.f};
    Vec3 written_{0.f};
    NavPathStatus status_ = NavPathStatus::Invalid;
    bool hasPath_ = false;
    bool stopped_ = false;
    bool held_ = false;
    unsigned long long heldPolygon_ = 0;  // where a held agent stands, for its corridor
    bool refused_ = false;                // the crowd had no room when last asked
    bool dodging_ = true;
};

}  // namespace engine
