// MD5 through OpenSSL's EVP interface.
#include "platform/crypto/md5.h"

#include <openssl/evp.h>

#include "platform/engine/assert.h"

namespace Platform {

std::string Md5Hex(std::string_view utf8Text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The one-shot call cannot fail for MD5 short of the library being unusable.
    const int ok = EVP_Digest(utf8Text.data(), utf8Text.size(), digest, &length, EVP_md5(), nullptr);
    PLATFORM_ASSERT(ok == 1 && length == 16);
    (void)ok;

    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex(32, '0');
    for (unsigned int i = 0; i < length && i < 16; ++i) {
        hex[2 * i] = kHex[digest[i] >> 4];
        hex[2 * i + 1] = kHex[digest[i] & 0x0f];
    }
    return hex;
}

}  // namespace Platform
