// Reachability probe of one address: an ICMP echo where unprivileged ping sockets are allowed, else a
// TCP connect (a refused connection still proves the host answered). Non-blocking; polled per frame.
#pragma once

#include <chrono>
#include <string>

namespace Platform {

class PingRequest {
public:
    virtual ~PingRequest() = default;
    // Polls without blocking: true once the host answered or the probe failed for good.
    virtual bool IsDone() = 0;
    // True when the host answered.
    virtual bool Succeeded() const = 0;
    // Milliseconds since the probe started, or its round trip once it succeeded.
    virtual int TimeMs() const = 0;
};

class Ping final : public PingRequest {
public:
    enum class Method { None, IcmpEcho, TcpConnect };

    // Starts at once; `tcpPort` is used when ICMP sockets are not allowed or the address is IPv6.
    Ping(const std::string& address, int tcpPort);
    ~Ping() override;
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    bool IsDone() override;
    bool Succeeded() const override { return _succeeded; }
    int TimeMs() const override;
    Method UsedMethod() const { return _method; }
    const std::string& Error() const { return _error; }

private:
    bool StartIcmp(const std::string& address);
    bool StartTcp(const std::string& address, int port);
    void Finish(bool succeeded, std::string error = {});
    void Close();

    int _socket = -1;
    Method _method = Method::None;
    bool _done = false;
    bool _succeeded = false;
    unsigned short _sequence = 0;
    std::string _error;
    std::chrono::steady_clock::time_point _started;
    std::chrono::steady_clock::time_point _finished;
};

}  // namespace Platform
