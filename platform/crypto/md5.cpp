// MD5 through OpenSSL's EVP interface; in the browser build through libmd, a fraction of libcrypto's
// size there, with the same digest.
#include "platform/crypto/md5.h"

#if defined(__EMSCRIPTEN__)
#include <md5.h>
#else
#include <openssl/evp.h>
#endif

#include <cstdint>

#include "platform/engine/assert.h"

namespace Platform {
namespace {

void Digest(std::string_view text, unsigned char (&digest)[16]) {
#if defined(__EMSCRIPTEN__)
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    MD5Final(digest, &context);
#else
    unsigned char full[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The one-shot call cannot fail for MD5 short of the library being unusable.
    const int ok = EVP_Digest(text.data(), text.size(), full, &length, EVP_md5(), nullptr);
    PLATFORM_ASSERT(ok == 1 && length == 16, "the MD5 digest did not come out whole");
    (void)ok;
    for (unsigned int i = 0; i < 16; ++i) digest[i] = full[i];
#endif
}

}  // namespace

std::string Md5Hex(std::string_view utf8Text) {
    unsigned char digest[16];
    Digest(utf8Text, digest);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex(32, '0');
    for (unsigned int i = 0; i < 16; ++i) {
        hex[2 * i] = kHex[digest[i] >> 4];
        hex[2 * i + 1] = kHex[digest[i] & 0x0f];
    }
    return hex;
}

}  // namespace Platform
