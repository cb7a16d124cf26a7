// What a frame pays for analytics while the collector misbehaves: frames with no event (arg 0)
// or a usage event reported in each (arg 1), batches on their way to a local collector that accepts
// the connection and never answers, to an address where nothing listens, and with no endpoint at
// all (the default). The three should cost the same: the network is the worker's business, never
// the frame's; so should the outbox's disk flushes, which are its checkpointer's. Besides the
// longest frame, the frames over 2 ms are counted: one long frame may be the machine's doing.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/DataDirectory.h"
#include "engine/prefs/Prefs.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsServices.h"
#include "game/services/AppEventsClient.h"
#include "game/services/UsageStatsClient.h"

namespace {

// Listens and never accepts: connections complete in the kernel's backlog and every request
// waits for an answer that never comes.
class SilentCollector {
public:
    SilentCollector() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 64);
        socklen_t size = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
    }
    ~SilentCollector() { ::close(listener_); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }

private:
    int listener_ = -1;
    int port_ = 0;
};

// An address on which nothing listens: every attempt is refused at once.
std::string DeadUrl() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(probe);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/events";
}

void FramesReportingTo(benchmark::State& state, const std::string& endpoint) {
    const bool reporting = state.range(0) != 0;
    std::string pattern =
        (std::filesystem::temp_directory_path() / "nextbots-bench-XXXXXX").string();
    const std::string folder = ::mkdtemp(pattern.data());
    engine::Log::SetQuiet(true);
    engine::DataDirectory::Set(folder);
    engine::Prefs::Open(folder + "/prefs.sqlite");
    engine::Prefs::SetString(UsageStatsClient::kSetup.endpointKey, endpoint);
    engine::Prefs::SetString(AppEventsClient::kSetup.endpointKey, endpoint);
    Analytics::ResetSession();
    double longest = 0.;
    long slow = 0;
    {
        engine::Scene scene;
        auto& web = scene.AddSystem<engine::WebRequests>();
        AddAnalyticsServices(scene);
        scene.Frame(1.f / 60.f);
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            if (reporting) Analytics::OnMenuOpen().Raise();
            scene.Frame(1.f / 60.f);
            const double us =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count();
            longest = std::max(longest, us);
            if (us > 2000) ++slow;
        }
        state.counters["longest_frame_us"] = longest;
        state.counters["over_2ms"] = slow;
        state.counters["requests_open"] = web.Pending();
        state.counters["outbox"] = UsageStatsClient::Instance()->Channel()->Outbox().Length();
    }
    engine::Prefs::Close();
    std::filesystem::remove_all(folder);
}

void BM_FrameReportingToAStalledCollector(benchmark::State& state) {
    SilentCollector collector;
    FramesReportingTo(state, collector.Url());
}
BENCHMARK(BM_FrameReportingToAStalledCollector)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FrameReportingToADeadEndpoint(benchmark::State& state) {
    FramesReportingTo(state, DeadUrl());
}
BENCHMARK(BM_FrameReportingToADeadEndpoint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FrameReportingWithNoEndpoint(benchmark::State& state) {
    FramesReportingTo(state, "");
}
BENCHMARK(BM_FrameReportingWithNoEndpoint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
