// Any datagram as a time server's reply. The first byte picks whether the request's stamp
// is the datagram's own origin (so the checks past it are reached) or another one.
#include <cstdint>

#include "platform/services/DateTime.h"
#include "platform/services/NetworkTime.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool echo = (data[0] & 1) != 0;
  ++data;
  --size;
  std::uint64_t nonce = 0x0123456789abcdefull;
  if (echo && size >= 32)
    for (int i = 0; i < 8; ++i)
      nonce = (nonce << 8) | data[24 + i];
  const tl::SntpReply r = tl::DecodeSntpReply(data, size, nonce);
  if (size < 48) FUZZ_CHECK(r.kind == tl::SntpReply::Kind::NotOurs);
  if (r.kind == tl::SntpReply::Kind::Time) {
    FUZZ_CHECK(r.mode == 4 && r.stratum >= 1 && r.stratum <= 15);
    // Era 0's second half through era 1's first: 1968 to 2104.
    FUZZ_CHECK(r.unixSeconds >= -0x7c558180ll && r.unixSeconds < 0x100000000ll);
    const tl::DateTime t = tl::DateTime::FromUnixSeconds(r.unixSeconds);
    FUZZ_CHECK(tl::DateTime::Parse(t.ToText()) == t);
  }
  return 0;
}
