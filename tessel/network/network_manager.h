// NetworkManager: probes a public host about once a second and announces when reachability changes.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/net/net_backend.h"

namespace Tessel {

class NetworkManager : public Platform::Component {
public:
    static constexpr int kPingTimeoutMs = 4999;

    static NetworkManager* Instance() { return _instance; }

    // For the running engine: the network operations and host used by monitors created afterwards.
    // nullptr and an empty host go back to the machine's network and the host in TesselSettings,
    // which is also where every new engine starts.
    static void UseBackend(std::shared_ptr<Platform::NetBackend> backend, std::string probeHost = {});

    // The last probe result; false until a probe succeeds.
    bool HasConnection() const { return _hasConnection; }
    // Raised with the new value whenever HasConnection changes; subscribe through the event itself.
    Platform::Event<bool> OnChangeInternetAvailability;

    void Awake() override;
    void OnDestroy() override;

private:
    void SetHasConnection(bool value);
    Platform::Routine PingUpdate();
    void ReportLookupFailure(const std::string& error);

    static NetworkManager* _instance;
    bool _hasConnection = false;
    std::shared_ptr<Platform::NetBackend> _backend;
    std::string _probeHost;
    std::string _lastLookupError;
    Platform::RoutineHandle _probe;
};

}  // namespace Tessel
