#pragma once
// A tiny SNTP server on loopback for tests: served from the test's own loop with serve(),
// or from a thread of its own with serveInBackground().
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

namespace testing_support {

class LoopbackSntp {
public:
  enum class Reply { Good, WrongOrigin, ClientMode, KissOfDeath, Silent };
  LoopbackSntp() {
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
      throw std::runtime_error(std::string("loopback time server: no socket: ") + std::strerror(errno));
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~LoopbackSntp() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    ::close(fd_);
  }
  LoopbackSntp(const LoopbackSntp&) = delete;
  LoopbackSntp& operator=(const LoopbackSntp&) = delete;
  // Answers every request until the server goes.
  void serveInBackground() {
    thread_ = std::thread([this] {
      while (!stop_) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 20) > 0) serve();
      }
    });
  }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
  Reply reply = Reply::Good;
  // How long the server thinks before it answers, as a real one across a network does.
  int replyDelayMs = 0;
  // Datagrams sent ahead of each answer: short ones and answers to someone else's request.
  int junkFirst = 0;
  std::atomic<int> served{0};          // answers sent
  std::uint64_t unixTime = 1798683123; // 2026-12-31T02:12:03Z

  void serve() {
    unsigned char req[64];
    sockaddr_in from{};
    socklen_t len = sizeof from;
    const ssize_t n = ::recvfrom(fd_, req, sizeof req, 0, reinterpret_cast<sockaddr*>(&from), &len);
    if (n < 48 || reply == Reply::Silent) return;
    if (replyDelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(replyDelayMs));
    unsigned char out[48] = {};
    out[0] = reply == Reply::ClientMode ? 0x23 : 0x24; // version 4, mode 4 (server)
    out[1] = reply == Reply::KissOfDeath ? 0 : 2;
    std::memcpy(out + 24, req + 40, 8); // origin = the client's transmit stamp
    if (reply == Reply::WrongOrigin) out[31] ^= 0xff;
    const std::uint64_t ntp = (unixTime + 2208988800ull) << 32;
    for (int i = 0; i < 8; ++i)
      out[40 + i] = static_cast<unsigned char>(ntp >> (56 - 8 * i));
    for (int j = 0; j < junkFirst; ++j) {
      unsigned char junk[48];
      std::memcpy(junk, out, sizeof junk);
      junk[31] ^= static_cast<unsigned char>(j + 1);
      ::sendto(fd_, junk, j % 2 == 0 ? sizeof junk : 7u, 0, reinterpret_cast<sockaddr*>(&from), len);
    }
    ::sendto(fd_, out, sizeof out, 0, reinterpret_cast<sockaddr*>(&from), len);
    ++served;
  }

private:
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

} // namespace testing_support
