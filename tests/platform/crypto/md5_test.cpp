// Md5Hex against the test suite of RFC 1321 and a UTF-8 text beyond ASCII.
#include "platform/crypto/md5.h"

#include <gtest/gtest.h>

namespace {

TEST(Md5Hex, MatchesTheReferenceDigests) {
    struct Case {
        const char* text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // Digests that start with a zero byte keep their leading zeros.
        {"jk8ssl", "0000000018e6137ac2caab16074784a6"},
    };
    for (const Case& c : cases) EXPECT_EQ(Platform::Md5Hex(c.text), c.digest) << '"' << c.text << '"';
}

TEST(Md5Hex, HashesTheUtf8Bytes) {
    // U+2603 (snowman) is three bytes in UTF-8 and U+00FC two; the digest is over those bytes.
    EXPECT_EQ(Platform::Md5Hex("Schneeball \xE2\x98\x83"), "42a6a06acd82ef07a4483de8124b0c19");
    EXPECT_EQ(Platform::Md5Hex("\xC3\xBC"), "c03410a5204b21cd8229ff754688d743");
}

}  // namespace
