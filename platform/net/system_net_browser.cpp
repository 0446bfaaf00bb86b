// SystemNet in a browser: navigator.onLine stands in for the lookup and the probe, which a page can
// make neither of (no resolver, no raw sockets). Both answer at once, so nothing waits on a thread.
#include <emscripten/emscripten.h>

#include "platform/engine/log.h"
#include "platform/net/net_backend.h"

namespace Platform {
namespace {

bool BrowserIsOnline() {
    // (The script is C++ tokens turned into text: "===" would come out as "== =".)
    return EM_ASM_INT({ return (typeof navigator != 'undefined' && !navigator.onLine) ? 0 : 1; }) != 0;
}

class OnlineAnswer final : public PingRequest {
public:
    bool IsDone() override { return true; }
    bool Succeeded() const override { return _online; }
    int TimeMs() const override { return 0; }

private:
    bool _online = BrowserIsOnline();
};

}  // namespace

std::future<HostLookupResult> SystemNet::Lookup(const std::string& host) {
    (void)_tcpPort;  // a page opens no sockets of its own
    std::promise<HostLookupResult> promise;
    HostLookupResult result;
    // Offline is a state the browser tells, not a failed lookup: no address, so no connection, and
    // one line of information when it begins (an installed page is meant to be played offline).
    result.ok = true;
    if (BrowserIsOnline()) {
        result.addresses.push_back(host);  // the browser resolves names itself when it connects
        _saidOffline = false;
    } else if (!_saidOffline) {
        Log::Info("Net: the browser is offline");
        _saidOffline = true;
    }
    promise.set_value(std::move(result));
    return promise.get_future();
}

std::unique_ptr<PingRequest> SystemNet::StartPing(const std::string&) {
    return std::make_unique<OnlineAnswer>();
}

}  // namespace Platform
