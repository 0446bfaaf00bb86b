// The two network operations the connectivity monitor needs, behind one interface so tests can swap it.
#pragma once

#include <future>
#include <memory>
#include <string>

#include "platform/net/host_lookup.h"
#include "platform/net/ping.h"

namespace Platform {

class NetBackend {
public:
    virtual ~NetBackend() = default;
    virtual std::future<HostLookupResult> Lookup(const std::string& host) = 0;
    virtual std::unique_ptr<PingRequest> StartPing(const std::string& address) = 0;
};

// The machine's resolver and sockets.
class SystemNet final : public NetBackend {
public:
    explicit SystemNet(int tcpPort = 443) : _tcpPort(tcpPort) {}
    std::future<HostLookupResult> Lookup(const std::string& host) override { return HostLookup::Start(host); }
    std::unique_ptr<PingRequest> StartPing(const std::string& address) override {
        return std::make_unique<Ping>(address, _tcpPort);
    }

private:
    int _tcpPort;
};

}  // namespace Platform
