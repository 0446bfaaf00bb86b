// MD5 digest (RFC 1321) of UTF-8 text, as the tamper check of saved values uses it.
#pragma once

#include <string>
#include <string_view>

namespace Platform {

// 32 lowercase hexadecimal digits of the digest of the text's bytes.
std::string Md5Hex(std::string_view utf8Text);

}  // namespace Platform
