/*
 * Ties a scene object to one agent in the crowd of its agent type's mesh. Place() joins the crowd
 * and is tried again before each crowd step until it succeeds; SetDestination() and SetPath() both
 * end in Follow(), which hands the planned polygons to that agent. After the step the agent's
 * position is copied to the object and kept in written_, so that the next BeforeCrowdStep() can
 * tell whether something else moved the object. mesh_ and crowdIndex_ are set and cleared
 * together: an index of zero or more means mesh_ is valid.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/Navigation.h"

namespace engine {
namespace {

constexpr float kArrival = 0.05f;         // nearer than this to the end counts as there
constexpr float kMovedElsewhere = 0.01f;  // a bigger jump of the object was made by others
constexpr float kTurningSpeed = 0.1f;     // slower than this, the heading is noise

Vec3 At(const float* p) {
    return {p[0], p[1], p[2]};
}

// Used both to join the crowd and to update an agent already in it, so a changed setting has the
// same effect either way.
dtCrowdAgentParams CrowdParams(float speed, float acceleration, const NavAgentType& type,
                               bool dodging) {
    dtCrowdAgentParams p{};
    p.radius = type.radius;
    p.height = type.height;
    p.maxAcceleration = acceleration;
    p.maxSpeed = speed;
    // Neighbours and walls within five radii steer it: wider looks cost dearly in a crowd.
    p.collisionQueryRange = type.radius * 5.f;
    p.pathOptimizationRange = type.radius * 30.f;
    p.separationWeight = 2.f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    p.obstacleAvoidanceType =
        static_cast<unsigned char>(dodging ? NavMesh::kFineAvoidance : NavMesh::kCoarseAvoidance);
    return p;
}

}  // namespace

void NavMeshAgent::OnEnable() {
    navigation_ = GetScene().GetSystem<Navigation>();
    if (!navigation_) {
        Log::Error(GetGameObject().Path(), ": a NavMeshAgent needs a Navigation in the scene");
        return;
    }
    navigation_->Add(this);
    Place();
}

// Leaves the crowd but keeps hasPath_ and destination_, from which Place() resumes the journey
// when the object is enabled again.
void NavMeshAgent::OnDisable() {
    Leave();
    if (navigation_) navigation_->Remove(this);
    navigation_ = nullptr;
}

void NavMeshAgent::SetSpeed(float speed) {
    settings_.speed = std::max(speed, 0.f);
    ApplySettings();
}

void NavMeshAgent::SetAcceleration(float acceleration) {
    settings_.acceleration = std::max(acceleration, 0.f);
    ApplySettings();
}

void NavMeshAgent::SetAgentTypeID(int agentType) {
    if (agentType == settings_.agentType) return;
    settings_.agentType = agentType;
    // Place() returns at once for an agent still in a crowd, so the old one must be left first.
    // The path goes too, as its polygons belong to the old mesh.
    Detach();
    Place();
}

std::string NavMeshAgent::AgentTypeName() const {
    if (!navigation_) return {};
    const auto& types = navigation_->AgentTypes();
    const int i = settings_.agentType;
    return i >= 0 && i < static_cast<int>(types.size()) ? types[i].name : std::string();
}

bool NavMeshAgent::Place() {
    if (crowdIndex_ >= 0) return true;
    mesh_ = navigation_ ? navigation_->Mesh(settings_.agentType) : nullptr;
    Vec3 onMesh{0.f};
    if (!mesh_ || !mesh_->NearestPolygon(GetTransform().Position(), onMesh)) {
        mesh_ = nullptr;
        return false;
    }
    const dtCrowdAgentParams params =
        CrowdParams(settings_.speed, settings_.acceleration, mesh_->AgentType(), dodging_);
    crowdIndex_ = mesh_->AddAgent(onMesh, params);
    if (crowdIndex_ < 0) {
        // Tried again each frame; said once.
        if (!refused_)
            Log::Error(GetGameObject().Path(), ": refused by the crowd of \"",
                       mesh_->AgentType().name, "\"");
        refused_ = true;
        mesh_ = nullptr;
        return false;
    }
    refused_ = false;
    GetTransform().SetPosition(onMesh);
    written_ = onMesh;
    // A held agent can be placed anew by a warp, a change of type or being enabled again. Pin()
    // needs a polygon of the current mesh, so the old reference is replaced here.
    if (held_) heldPolygon_ = mesh_->Crowd().getAgent(crowdIndex_)->corridor.getFirstPoly();
    // SetDestination() calls Place() again, which returns immediately because crowdIndex_ is
    // already set.
    if (hasPath_) SetDestination(destination_);  // back from being disabled
    return true;
}

void NavMeshAgent::Leave() {
    if (mesh_ && crowdIndex_ >= 0) mesh_->Crowd().removeAgent(crowdIndex_);
    mesh_ = nullptr;
    crowdIndex_ = -1;
}

void NavMeshAgent::Detach() {
    Leave();
    hasPath_ = false;
}

void NavMeshAgent::ApplySettings() {
    // Outside a crowd there is nothing to update: Place() reads the same settings when it joins.
    if (crowdIndex_ < 0) return;
    const dtCrowdAgentParams params =
        CrowdParams(settings_.speed, settings_.acceleration, mesh_->AgentType(), dodging_);
    mesh_->Crowd().updateAgentParameters(crowdIndex_, &params);
}

void NavMeshAgent::SetDodging(bool dodging) {
    if (dodging == dodging_) return;
    dodging_ = dodging;
    ApplySettings();
}

bool NavMeshAgent::SetDestination(Vec3 point) {
    if (held_ || !Place()) return false;
    // The requested point is kept rather than the path's end, so planning again after a stop or a
    // teleport still aims for it even if this path is only partial.
    destination_ = point;
    const Vec3 from = At(mesh_->Crowd().getAgent(crowdIndex_)->npos);
    return Follow(mesh_->CalculatePath(from, point, kAllAreas));
}

bool NavMeshAgent::SetPath(const NavPath& path) {
    // Polygon references mean something only on the mesh they came from, hence the type check
    // before anything is touched. A path of another type leaves the current one running, while an
    // invalid one reaching Follow() stops it.
    if (held_ || path.agentType != settings_.agentType || !Place() || !Follow(path)) return false;
    destination_ = path.corners.back();
    return true;
}

// Takes the planned polygons as the crowd agent's corridor from the polygon it stands on;
// a path that does not pass under the agent is planned again by the crowd to the same end.
bool NavMeshAgent::Follow(const NavPath& path) {
    status_ = path.status;
    if (path.status == NavPathStatus::Invalid || path.polygons.empty() || path.corners.empty()) {
        Stop();
        return false;
    }
    dtCrowd& crowd = mesh_->Crowd();
    dtCrowdAgent* agent = crowd.getEditableAgent(crowdIndex_);
    const Vec3 end = path.corners.back();
    // The corridor has to begin with the polygon under the agent, so those before it are dropped:
    // with a path A, B, C, D and the agent on C, the corridor is C, D with a count of 2.
    auto first =
        std::find(path.polygons.begin(), path.polygons.end(), agent->corridor.getFirstPoly());
    if (first == path.polygons.end()) {
        crowd.requestMoveTarget(crowdIndex_, path.polygons.back(), &end.x);
    } else {
        agent->corridor.setCorridor(&end.x, &*first, static_cast<int>(path.polygons.end() - first));
        // These fields put the agent in the state the crowd would reach after its own successful
        // search, so it follows the corridor without planning again first.
        agent->targetState = DT_CROWDAGENT_TARGET_VALID;
        agent->targetRef = path.polygons.back();
        dtVcopy(agent->targetPos, &end.x);
        agent->targetPathqRef = DT_PATHQ_INVALID;
        agent->targetReplan = false;
        agent->targetReplanTime = 0.f;
        agent->partial = path.status == NavPathStatus::Partial;
    }
    hasPath_ = true;
    // A stopped agent accepts the path but gets no target. hasPath_ stays true, which lets
    // SetStopped(false) plan to destination_ again.
    if (stopped_) crowd.resetMoveTarget(crowdIndex_);
    return true;
}

void NavMeshAgent::ResetPath() {
    Stop();
}

void NavMeshAgent::Stop() {
    if (crowdIndex_ >= 0) mesh_->Crowd().resetMoveTarget(crowdIndex_);
    hasPath_ = false;
}

// Looks for the landing polygon before leaving the crowd, so a failure changes nothing. On success
// the path is dropped, and the object is moved first because Place() starts from its position.
bool NavMeshAgent::Warp(Vec3 position) {
    NavMesh* mesh = navigation_ ? navigation_->Mesh(settings_.agentType) : nullptr;
    Vec3 onMesh{0.f};
    if (!mesh || !mesh->NearestPolygon(position, onMesh)) return false;
    Detach();
    GetTransform().SetPosition(onMesh);
    return Place();
}

float NavMeshAgent::RemainingDistance() const {
    if (!hasPath_ || crowdIndex_ < 0) return 0.f;
    const dtCrowdAgent* agent = mesh_->Crowd().getAgent(crowdIndex_);
    return mesh_->PathLength(At(agent->npos), At(agent->targetPos), agent->corridor.getPath(),
                             agent->corridor.getPathCount());
}

bool NavMeshAgent::RemainingDistanceAbove(float metres) const {
    // Gives the same answer as RemainingDistance() > metres, where the distance without a path is
    // 0: true only for a negative limit.
    if (!hasPath_ || crowdIndex_ < 0) return 0.f > metres;
    const dtCrowdAgent* agent = mesh_->Crowd().getAgent(crowdIndex_);
    return mesh_->PathLonger(At(agent->npos), At(agent->targetPos), agent->corridor.getPath(),
                             agent->corridor.getPathCount(), metres);
}

// Unlike Stop(), keeps hasPath_ so that the journey can go on. stopped_ must change before
// SetDestination() runs, or Follow() would clear the new target again.
void NavMeshAgent::SetStopped(bool stopped) {
    if (stopped == stopped_) return;
    stopped_ = stopped;
    if (stopped && crowdIndex_ >= 0) mesh_->Crowd().resetMoveTarget(crowdIndex_);
    if (!stopped && hasPath_) SetDestination(destination_);
}

// Holding ends the current path, and SetDestination() and SetPath() refuse new ones until release.
// Releasing does not bring the old path back.
void NavMeshAgent::SetHeld(bool held) {
    if (held == held_) return;
    held_ = held;
    if (!held_) return;
    Stop();
    if (crowdIndex_ >= 0) {
        dtCrowdAgent* agent = mesh_->Crowd().getEditableAgent(crowdIndex_);
        heldPolygon_ = agent->corridor.getFirstPoly();
        Pin();
    }
}

// Puts a held agent back where it stood, with no speed: the crowd step integrates every
// agent and pushes overlapping ones apart, held or not.
void NavMeshAgent::Pin() {
    dtCrowdAgent* agent = mesh_->Crowd().getEditableAgent(crowdIndex_);
    dtVcopy(agent->npos, &written_.x);
    dtVset(agent->vel, 0.f, 0.f, 0.f);
    dtVset(agent->dvel, 0.f, 0.f, 0.f);
    dtVset(agent->nvel, 0.f, 0.f, 0.f);
    // The corridor is cut to the one polygon under written_, so that it agrees with the restored
    // position.
    agent->corridor.reset(static_cast<dtPolyRef>(heldPolygon_), &written_.x);
}

Vec3 NavMeshAgent::Velocity() const {
    return crowdIndex_ >= 0 ? At(mesh_->Crowd().getAgent(crowdIndex_)->vel) : Vec3{0.f};
}

// Must run before the crowd's step, so that a teleported object is moved in the crowd before
// AfterCrowdStep() writes the agent's position over it.
void NavMeshAgent::BeforeCrowdStep() {
    if (!Place()) return;
    const Vec3 at = GetTransform().Position();
    if (glm::distance(at, written_) <= kMovedElsewhere) return;
    // Someone else moved the object (a teleport): carry on from there.
    const bool resume = hasPath_;
    if (Warp(at) && resume) SetDestination(destination_);
}

// Must follow the crowd's step, whose result it copies to the object. A held agent is pinned
// instead and neither turns nor arrives.
void NavMeshAgent::AfterCrowdStep(float seconds, bool stepped) {
    if (crowdIndex_ < 0) return;
    if (held_) {
        Pin();
        GetTransform().SetPosition(written_);
        return;
    }
    const dtCrowdAgent* agent = mesh_->Crowd().getAgent(crowdIndex_);
    written_ = At(agent->npos);
    GetTransform().SetPosition(written_);
    TurnTowards(At(agent->vel), seconds);
    // The crowd refreshes the corners during its step. Without one they may still describe an
    // earlier path, or be none at all, which Arrived() takes for the end.
    if (stepped && hasPath_ && !stopped_ && Arrived()) Stop();
}

void NavMeshAgent::TurnTowards(Vec3 velocity, float seconds) {
    // Height is ignored, so the object stays upright on slopes and stairs.
    const Vec3 flat{velocity.x, 0.f, velocity.z};
    if (glm::length(flat) < kTurningSpeed) return;
    const Quat current = GetTransform().Rotation();
    const Quat target = LookRotation(glm::normalize(flat));
    // A quaternion and its negative are the same rotation, hence the absolute value; the cap at 1
    // keeps rounding from making acos return NaN. A dot product of 0.7071 gives 90 degrees.
    const float degrees =
        glm::degrees(2.f * std::acos(std::min(1.f, std::abs(glm::dot(current, target)))));
    const float step = settings_.angularSpeed * seconds;
    // Turns by at most one step: with 90 degrees to go, 120 degrees a second and 0.05 seconds, the
    // step is 6 and the fraction 6 / 90, about 0.07. An angle within the step goes straight to the
    // target.
    GetTransform().SetRotation(glm::slerp(current, target, degrees <= step ? 1.f : step / degrees));
}

// At the end of the path, or within the stopping distance of it.
bool NavMeshAgent::Arrived() const {
    const dtCrowdAgent* agent = mesh_->Crowd().getAgent(crowdIndex_);
    // In the other states there is no finished route to the target, so the corners say nothing
    // about arrival.
    if (agent->targetState != DT_CROWDAGENT_TARGET_VALID) return false;
    if (agent->ncorners == 0) return true;
    // The crowd keeps only the next few corners. Unless the last is flagged as the end of the
    // path, more of it follows and the sum below would be too short.
    if (!(agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END)) return false;
    float left = 0.f;
    Vec3 previous = At(agent->npos);
    for (int i = 0; i < agent->ncorners; ++i) {
        const Vec3 corner = At(&agent->cornerVerts[i * 3]);
        left += glm::distance(previous, corner);
        previous = corner;
    }
    // Measured along the corners, not straight across: legs of 0.3 and 0.4 make 0.7, which is
    // within a stopping distance of 1. A stopping distance of 0 still allows kArrival, as the
    // agent may never hit the end exactly.
    return left <= std::max(settings_.stoppingDistance, kArrival);
}

}  // namespace engine
