// Advertising SDK: holds the installed back-end.
#include "platform/ads/ads_sdk.h"

namespace Platform::Ads {
namespace {
std::unique_ptr<AdsSdk>& Installed() {
    static std::unique_ptr<AdsSdk> sdk;
    return sdk;
}
}  // namespace

AdsSdk* Sdk() {
    return Installed().get();
}
void Install(std::unique_ptr<AdsSdk> sdk) {
    Installed() = std::move(sdk);
}

}  // namespace Platform::Ads
