// Host-name lookup on a worker thread; the caller polls the future once per frame.
#pragma once

#include <future>
#include <string>
#include <vector>

namespace Platform {

struct HostLookupResult {
    bool ok = false;
    std::string error;                   // the resolver's message when !ok
    std::vector<std::string> addresses;  // numeric text ("93.184.216.34", "::1"), in the resolver's order
};

class HostLookup {
public:
    // Starts the lookup on its own thread. The future never blocks when dropped unfinished: a lookup
    // still waiting on a slow resolver at shutdown is simply abandoned.
    static std::future<HostLookupResult> Start(std::string host);
    // The blocking lookup that the worker runs.
    static HostLookupResult Resolve(const std::string& host);
};

}  // namespace Platform
