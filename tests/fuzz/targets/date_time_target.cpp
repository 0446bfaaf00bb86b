// Saved date-times: any text either reads as an instant that writes and reads back to the same
// instant, or not at all.
#include <string>
#include <string_view>

#include "fuzz/targets/fuzz_check.h"
#include "fuzz/targets/fuzz_targets.h"
#include "platform/json/json.h"

namespace Fuzz {

void DateTime(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto instant = Platform::JsonText::ToDateTime(text);
    if (!instant) return;
    const std::string written = Platform::JsonText::FromDateTime(*instant);
    const auto again = Platform::JsonText::ToDateTime(written);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(*again == *instant);
    FUZZ_CHECK(Platform::JsonText::FromDateTime(*again) == written);
}

}  // namespace Fuzz
