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

// The machine's resolver and sockets. In a browser, which allows a page neither, the browser's own
// online state answers both: the lookup fails while it is offline, and the probe succeeds at once.
class SystemNet final : public NetBackend {
public:
    explicit SystemNet(int tcpPort = 443) : _tcpPort(tcpPort) {}
    std::future<HostLookupResult> Lookup(const std::string& host) override;
    std::unique_ptr<PingRequest> StartPing(const std::string& address) override;

private:
    int _tcpPort;
    bool _saidOffline = false;  // in a browser: the offline state was logged and has not ended
};

}  // namespace Platform
