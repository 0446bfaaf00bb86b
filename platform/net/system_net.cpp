// SystemNet on the machine's resolver (on a worker thread) and its sockets.
#include "platform/net/net_backend.h"

namespace Platform {

std::future<HostLookupResult> SystemNet::Lookup(const std::string& host) {
    return HostLookup::Start(host);
}

std::unique_ptr<PingRequest> SystemNet::StartPing(const std::string& address) {
    return std::make_unique<Ping>(address, _tcpPort);
}

}  // namespace Platform
