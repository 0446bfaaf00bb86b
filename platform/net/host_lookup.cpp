// Host-name lookup: getaddrinfo on a detached worker, answered through a promise.
#include "platform/net/host_lookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <memory>
#include <thread>

namespace Platform {

// Turns a host name into numeric address texts with getaddrinfo, which can block for as long as
// the resolver takes. Start therefore runs Resolve on a detached thread and hands back a future; a
// failed lookup arrives there as an ordinary result with ok false.
HostLookupResult HostLookup::Resolve(const std::string& host) {
    HostLookupResult result;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Fixing one socket type stops getaddrinfo from listing the same address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &list);
    if (rc != 0) {
        result.error = "could not resolve '" + host + "': " + gai_strerror(rc);
        return result;
    }
    result.ok = true;
    for (addrinfo* a = list; a; a = a->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        const void* raw = nullptr;
        if (a->ai_family == AF_INET)
            raw = &reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr;
        else if (a->ai_family == AF_INET6)
            raw = &reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr;
        if (!raw || !inet_ntop(a->ai_family, raw, text, sizeof(text))) continue;
        // Keeps the first occurrence, so the resolver's order survives.
        if (std::find(result.addresses.begin(), result.addresses.end(), text) == result.addresses.end())
            result.addresses.emplace_back(text);
    }
    freeaddrinfo(list);
    return result;
}

std::future<HostLookupResult> HostLookup::Start(std::string host) {
    // Shared ownership keeps the promise alive in the worker after Start has returned.
    auto promise = std::make_shared<std::promise<HostLookupResult>>();
    std::future<HostLookupResult> future = promise->get_future();
    std::thread([promise, host = std::move(host)] { promise->set_value(Resolve(host)); }).detach();
    return future;
}

}  // namespace Platform
