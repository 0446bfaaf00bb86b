// Saved lists of integers: any text either reads as a list that writes back to itself, or not at all.
#include <string>
#include <string_view>

#include "fuzz/targets/fuzz_check.h"
#include "fuzz/targets/fuzz_targets.h"
#include "platform/json/json.h"

namespace Fuzz {

void IntList(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto list = Platform::JsonText::ToIntList(text);
    if (!list) return;
    // Every number read is the number in the text: nothing out of range is wrapped into an int.
    const auto json = Platform::JsonText::Parse(text);
    FUZZ_CHECK(json.has_value() && json->is_array() && json->size() == list->size());
    for (size_t i = 0; i < list->size(); ++i) FUZZ_CHECK((*json)[i] == Platform::Json((*list)[i]));
    // What was read is written in the one canonical form, and that form reads back the same.
    const std::string written = Platform::JsonText::FromIntList(*list);
    const auto again = Platform::JsonText::ToIntList(written);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(*again == *list);
    FUZZ_CHECK(Platform::JsonText::FromIntList(*again) == written);
}

}  // namespace Fuzz
