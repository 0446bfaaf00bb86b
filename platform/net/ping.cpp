// Reachability probe: one non-blocking socket per probe, polled with a zero timeout.
#include "platform/net/ping.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace Platform {
namespace {

// Probes whether a numeric address answers, without blocking the caller. The constructor tries an
// ICMP echo and falls back to a TCP connect; IsDone then polls the open socket until Finish
// records the outcome, stamps the end time and closes it. Finish may already run inside the
// constructor, so a probe can be done before its first poll. Checksum is the Internet checksum of
// the echo packet: the complement of its 16-bit ones' complement sum.
uint16_t Checksum(const unsigned char* data, size_t size) {
    uint32_t sum = 0;
    // Bytes pair up high byte first, so 08 00 adds 0x0800; the caller converts the result with
    // htons. Carries are then folded until none is left: 0x1ffff becomes 0x10000, then 1.
    for (size_t i = 0; i + 1 < size; i += 2) sum += uint32_t(data[i]) << 8 | data[i + 1];
    if (size & 1) sum += uint32_t(data[size - 1]) << 8;
    while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
    return static_cast<uint16_t>(~sum);
}

// Atomic, so probes made on different threads draw different numbers; after 65535 it wraps to 0.
std::atomic<unsigned short> gNextSequence{1};

}  // namespace

Ping::Ping(const std::string& address, int tcpPort) : _started(std::chrono::steady_clock::now()) {
    _sequence = gNextSequence++;
    if (StartIcmp(address)) return;
    if (!StartTcp(address, tcpPort) && !_done) Finish(false, "could not start a probe of '" + address + "'");
}

Ping::~Ping() {
    Close();
}

void Ping::Close() {
    if (_socket >= 0) ::close(_socket);
    // With -1 stored, a second call does nothing, as when the destructor follows Finish.
    _socket = -1;
}

void Ping::Finish(bool succeeded, std::string error) {
    _done = true;
    _succeeded = succeeded;
    _error = std::move(error);
    _finished = std::chrono::steady_clock::now();
    Close();
}

bool Ping::StartIcmp(const std::string& address) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    if (inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1) return false;
    // Allowed only to the groups in net.ipv4.ping_group_range; otherwise the TCP probe stands in.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0) return false;
    unsigned char packet[sizeof(icmphdr) + 16] = {};
    auto* header = reinterpret_cast<icmphdr*>(packet);
    header->type = ICMP_ECHO;
    header->code = 0;
    header->un.echo.sequence = htons(_sequence);
    std::memcpy(packet + sizeof(icmphdr), "snowfight-probe!", 16);
    // Computed last, over the filled packet with the checksum field still zero.
    header->checksum = htons(Checksum(packet, sizeof(packet)));
    // _socket is not set yet, so a failed send must close fd here before the TCP probe takes over.
    if (::sendto(fd, packet, sizeof(packet), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to)) < 0) {
        ::close(fd);
        return false;
    }
    _socket = fd;
    _method = Method::IcmpEcho;
    return true;
}

// Returns true once a connect was attempted, even if it failed at once; _done tells whether the
// outcome is already settled.
bool Ping::StartTcp(const std::string& address, int port) {
    sockaddr_storage to{};
    socklen_t size = 0;
    int family = AF_INET;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&to);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&to);
    if (inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<uint16_t>(port));
        size = sizeof(sockaddr_in);
    } else if (inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
        family = AF_INET6;
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<uint16_t>(port));
        size = sizeof(sockaddr_in6);
    } else {
        Finish(false, "'" + address + "' is not a numeric address");
        return false;
    }
    const int fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        Finish(false, std::string("socket: ") + std::strerror(errno));
        return false;
    }
    _socket = fd;
    _method = Method::TcpConnect;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&to), size) == 0) {
        Finish(true);
    } else if (errno == ECONNREFUSED) {
        Finish(true);
    } else if (errno != EINPROGRESS) {
        Finish(false, std::string("connect: ") + std::strerror(errno));
    }
    return true;
}

bool Ping::IsDone() {
    if (_done) return true;
    if (_socket < 0) return false;
    if (_method == Method::IcmpEcho) {
        unsigned char reply[256];
        // Drains the queue: short messages, other types and other sequence numbers are dropped
        // until the reply turns up or recv would block.
        for (;;) {
            const ssize_t n = ::recv(_socket, reply, sizeof(reply), 0);
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK) return false;
                Finish(false, std::string("recv: ") + std::strerror(errno));
                return true;
            }
            // Ping sockets hand back the ICMP message without the IP header.
            if (static_cast<size_t>(n) < sizeof(icmphdr)) continue;
            const auto* header = reinterpret_cast<const icmphdr*>(reply);
            if (header->type == ICMP_ECHOREPLY && ntohs(header->un.echo.sequence) == _sequence) {
                Finish(true);
                return true;
            }
        }
    }
    // A connect that has ended, well or badly, wakes poll; SO_ERROR then tells which, with 0 for
    // success.
    pollfd p{_socket, POLLOUT, 0};
    if (::poll(&p, 1, 0) <= 0) return false;
    int error = 0;
    socklen_t length = sizeof(error);
    ::getsockopt(_socket, SOL_SOCKET, SO_ERROR, &error, &length);
    if (error == 0 || error == ECONNREFUSED)
        Finish(true);
    else
        Finish(false, std::string("connect: ") + std::strerror(error));
    return true;
}

int Ping::TimeMs() const {
    // The end time is when the outcome was noticed: a reply arriving after 5 ms but first polled
    // at 16 ms reports 16.
    const auto end = _done ? _finished : std::chrono::steady_clock::now();
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - _started).count());
}

}  // namespace Platform
