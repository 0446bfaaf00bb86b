// SystemNet in a browser: navigator.onLine stands in for the lookup and the probe, which a page can
// make neither of (no resolver, no raw sockets). Both answer at once, so nothing waits on a thread.
#include <emscripten/emscripten.h>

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
    if (BrowserIsOnline()) {
        result.ok = true;
        result.addresses.push_back(host);  // the browser resolves names itself when it connects
    } else {
        result.error = "the browser is offline";
    }
    promise.set_value(std::move(result));
    return promise.get_future();
}

std::unique_ptr<PingRequest> SystemNet::StartPing(const std::string&) {
    return std::make_unique<OnlineAnswer>();
}

}  // namespace Platform
