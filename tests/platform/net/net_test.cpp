// Host-name lookup and the reachability probe against this machine's loopback.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/net/host_lookup.h"
#include "platform/net/ping.h"

using namespace Platform;

namespace {
// Polls as the monitor does, but with a short sleep between polls instead of a frame.
bool PollUntilDone(PingRequest& ping) {
    for (int i = 0; i < 400; ++i) {
        if (ping.IsDone()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

HostLookupResult Await(std::future<HostLookupResult> future) {
    EXPECT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    return future.get();
}
}  // namespace

TEST(HostLookupTest, ResolvesLoopbackNamesAndNumbersOnAWorker) {
    const HostLookupResult named = Await(HostLookup::Start("localhost"));
    ASSERT_TRUE(named.ok) << named.error;
    ASSERT_FALSE(named.addresses.empty());
    for (const std::string& a : named.addresses) EXPECT_TRUE(a == "127.0.0.1" || a == "::1") << a;

    const HostLookupResult numeric = Await(HostLookup::Start("127.0.0.1"));
    ASSERT_TRUE(numeric.ok);
    EXPECT_EQ(numeric.addresses, std::vector<std::string>{"127.0.0.1"});
}

TEST(HostLookupTest, AnUnknownNameFailsWithTheResolversMessage) {
    const HostLookupResult r = Await(HostLookup::Start("no-such-host.invalid"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.addresses.empty());
    EXPECT_NE(r.error.find("no-such-host.invalid"), std::string::npos) << r.error;
}

TEST(PingTest, LoopbackAnswers) {
    Ping ping("127.0.0.1", 9);  // nothing listens on 9: a refusal still proves the host is there
    ASSERT_TRUE(PollUntilDone(ping));
    EXPECT_TRUE(ping.Succeeded()) << ping.Error();
    EXPECT_NE(ping.UsedMethod(), Ping::Method::None);
    EXPECT_GE(ping.TimeMs(), 0);
}

TEST(PingTest, TcpProbeReachesAListeningLoopbackPort) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    socklen_t size = sizeof(addr);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &size);
    // An IPv6 (v4-mapped) address takes the TCP path whatever the ICMP permission of this machine.
    Ping ping("::ffff:127.0.0.1", ntohs(addr.sin_port));
    ASSERT_TRUE(PollUntilDone(ping));
    EXPECT_EQ(ping.UsedMethod(), Ping::Method::TcpConnect);
    EXPECT_TRUE(ping.Succeeded()) << ping.Error();
    ::close(listener);
}

TEST(PingTest, TextThatIsNoAddressFailsAtOnce) {
    Ping ping("not an address", 443);
    EXPECT_TRUE(ping.IsDone());
    EXPECT_FALSE(ping.Succeeded());
    EXPECT_FALSE(ping.Error().empty());
}
