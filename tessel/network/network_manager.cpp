// NetworkManager: the probe cycle (lookup on a worker, probe polled per frame, a second's wait).
#include "tessel/network/network_manager.h"

#include <chrono>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "tessel/service_instance.h"
#include "tessel/settings/tessel_settings.h"

namespace Tessel {

// Runs an endless coroutine that looks up the probe host, pings the first address found and turns
// the outcome into one connection flag. Awake fixes the backend and host for this monitor, taking
// the choice stored on the engine or else the settings. Each pass ends in SetHasConnection, which
// raises the event on a change alone, so listeners hear transitions and not probes.
NetworkManager* NetworkManager::_instance = nullptr;

namespace {
struct Configured {
    std::shared_ptr<Platform::NetBackend> backend;
    std::string host;
};
}  // namespace

void NetworkManager::UseBackend(std::shared_ptr<Platform::NetBackend> backend, std::string probeHost) {
    Platform::Engine* engine = Platform::Engine::Current();
    if (!engine) {
        // Asking for the defaults with no engine running stays silent, because no stored choice
        // exists to undo.
        if (backend || !probeHost.empty())
            Platform::Log::Error("NetworkManager: a backend cannot be chosen with no engine running");
        return;
    }
    engine->Owned<Configured>() = {std::move(backend), std::move(probeHost)};
}

void NetworkManager::Awake() {
    if (!ClaimServiceInstance(*this, _instance, DuplicateRemoval::DeactivateAndDestroy)) return;
    const Configured& configured = Platform::Engine::Get().Owned<Configured>();
    std::shared_ptr<TesselSettings> settings = TesselSettings::Instance();
    _backend = configured.backend ? configured.backend
                                  : std::make_shared<Platform::SystemNet>(settings->connectivityProbePort);
    _probeHost = configured.host.empty() ? settings->connectivityProbeHost : configured.host;
    // The routine reads _backend and _probeHost, so both are set before it starts.
    _probe = StartRoutine(PingUpdate());
}

void NetworkManager::OnDestroy() {
    ReleaseServiceInstance(*this, _instance);
}

void NetworkManager::SetHasConnection(bool value) {
    // The flag starts false, so an initial failed probe raises nothing.
    if (value == _hasConnection) return;
    _hasConnection = value;
    OnChangeInternetAvailability.Raise(value);
}

void NetworkManager::ReportLookupFailure(const std::string& error) {
    // Being offline is an ordinary state on a phone: one warning per run of the same failure, not
    // a line every second.
    if (error == _lastLookupError) return;
    _lastLookupError = error;
    Platform::Log::Warning("NetworkManager: " + error);
}

Platform::Routine NetworkManager::PingUpdate() {
    for (;;) {
        std::future<Platform::HostLookupResult> lookup = _backend->Lookup(_probeHost);
        // A zero timeout only polls the future, so the frame goes on while the lookup runs.
        // Calling get() before it is ready would block.
        while (lookup.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            co_await Platform::NextFrame();
        const Platform::HostLookupResult result = lookup.get();
        if (!result.ok) {
            ReportLookupFailure(result.error);
            SetHasConnection(false);
        } else if (result.addresses.empty()) {
            // A lookup that works but finds no address counts as offline without a warning.
            // Clearing the remembered text lets the same failure be logged again if it returns
            // later.
            _lastLookupError.clear();
            SetHasConnection(false);
        } else {
            _lastLookupError.clear();
            std::unique_ptr<Platform::PingRequest> ping = _backend->StartPing(result.addresses.front());
            while (!ping->IsDone() && ping->TimeMs() <= kPingTimeoutMs) co_await Platform::NextFrame();
            // The wait also ends once the time passes 4999 ms; the request is then not done, which
            // counts as no connection.
            SetHasConnection(ping->IsDone() && ping->Succeeded());
        }
        co_await Platform::WaitForSeconds(1.0);
    }
}

}  // namespace Tessel
