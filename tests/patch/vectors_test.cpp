// Patches built byte by byte from the formats' published descriptions: what
// they build, what they say, and a refusal with a reason for each kind of
// damage.
#include <gtest/gtest.h>

#include <string>

#include "patch/formats.h"

namespace {

using namespace varezor::patch;
using Bytes = std::vector<std::uint8_t>;

Bytes text(std::string_view s) { return Bytes(s.begin(), s.end()); }
Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}
std::uint32_t crcOf(const Bytes& b) { return crc32Update(0, b.data(), b.size()); }
Bytes le32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 24)};
}
// A BPS or UPS body with the three CRC32 values after it.
Bytes sealed(const Bytes& body, const Bytes& source, const Bytes& target) {
  Bytes all = cat({body, le32(crcOf(source)), le32(crcOf(target))});
  return cat({all, le32(crcOf(all))});
}

const Bytes kSource = text("ABCDEFGH");
const Bytes kTarget = text("ABCDxyzGHxyz");

// Source and target sizes 8 and 12, metadata "hello"; SourceRead 4,
// TargetRead "xyz", SourceCopy 2 from source offset 6, TargetCopy 3 from
// target offset 4.
const Bytes kBpsBody = cat({text("BPS1"), {0x88, 0x8C, 0x85}, text("hello"), {0x8C, 0x89}, text("xyz"),
                            {0x86, 0x8C, 0x8B, 0x88}});

struct Outcome {
  Failure failure;
  Bytes bytes;
};
Outcome run(const Bytes& source, const Bytes& patch) {
  MemoryInput original(source), p(patch);
  MemoryOutput out;
  ApplyReport report;
  Outcome o;
  o.failure = apply(original, p, out, {}, report);
  o.bytes = out.bytes;
  return o;
}

TEST(PatchNumbers, EncodeAndDecodeAsPublished) {
  const struct {
    std::uint64_t value;
    Bytes bytes;
  } cases[] = {{0, {0x80}},          {1, {0x81}},          {127, {0xFF}},          {128, {0x00, 0x80}},
               {129, {0x01, 0x80}},  {16511, {0x7F, 0xFF}}, {16512, {0x00, 0x00, 0x80}},
               {~std::uint64_t{0}, {0x7F, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x80}}};
  for (const auto& c : cases) {
    MemoryOutput out;
    detail::Writer w(out);
    w.number(c.value);
    w.flush();
    EXPECT_EQ(out.bytes, c.bytes) << c.value;
    MemoryInput in(c.bytes);
    detail::Reader r(in, 0, in.size());
    std::uint64_t back = 0;
    Failure f;
    EXPECT_TRUE(r.number(back, f));
    EXPECT_EQ(back, c.value);
    EXPECT_EQ(detail::numberSize(c.value), c.bytes.size());
  }
}

TEST(PatchVectors, BuildWhatTheyDescribe) {
  Bytes eofArea(0x454F50, 0);
  Bytes eofPatched = eofArea;
  eofPatched[0x454F45] = 0xAA;
  eofPatched[0x454F46] = 0xBB;
  const struct {
    const char* name;
    Bytes source, patch, target;
  } cases[] = {
      {"bps with metadata", kSource, sealed(kBpsBody, kSource, kTarget), kTarget},
      {"ips record at 0x454F45", eofArea, cat({text("PATCH"), {0x45, 0x4F, 0x45, 0, 2, 0xAA, 0xBB}, text("EOF")}),
       eofPatched},
      {"ips run", kSource, cat({text("PATCH"), {0, 0, 2, 0, 0, 0, 5, 'z'}, text("EOF")}), text("ABzzzzzH")},
      {"ips past the end", kSource, cat({text("PATCH"), {0, 0, 10, 0, 1, '!'}, text("EOF")}),
       cat({kSource, {0, 0, '!'}})},
      {"ips truncation", kSource, cat({text("PATCH"), text("EOF"), {0, 0, 4}}), text("ABCD")},
      // Offset 1: 'B'^'b', then 0; 2 unchanged, then growth from zeros.
      {"ups", kSource, sealed(cat({text("UPS1"), {0x88, 0x8A, 0x81, 0x20, 0x00, 0x85, '!', '?', 0}}), kSource,
                              text("AbCDEFGH!?")),
       text("AbCDEFGH!?")},
  };
  for (const auto& c : cases) {
    const Outcome o = run(c.source, c.patch);
    EXPECT_FALSE(o.failure) << c.name << ": " << describe(o.failure);
    EXPECT_TRUE(o.bytes == c.target) << c.name;
  }
}

TEST(PatchVectors, InfoSaysWhatThePatchHolds) {
  PatchInfo info;
  const Bytes bpsBytes = sealed(kBpsBody, kSource, kTarget);
  MemoryInput bps(bpsBytes);
  ASSERT_FALSE(inspect(bps, info));
  EXPECT_EQ(info.format, Format::Bps);
  EXPECT_EQ(info.metadata, "hello");
  EXPECT_EQ(info.sourceSize, 8u);
  EXPECT_EQ(info.targetSize, 12u);
  EXPECT_EQ(info.records, 4u);
  EXPECT_EQ(info.sourceCrc, crcOf(kSource));
  EXPECT_TRUE(info.patchCrcValid);

  const Bytes ips = cat({text("PATCH"), {0, 0, 2, 0, 0, 0, 5, 'z', 0, 0, 9, 0, 1, '!'}, text("EOF"), {0, 0, 4}});
  MemoryInput in(ips);
  ASSERT_FALSE(inspect(in, info));
  EXPECT_EQ(info.format, Format::Ips);
  EXPECT_EQ(info.records, 2u);
  EXPECT_EQ(info.truncation, 4u);
}

TEST(PatchVectors, IpsCreationStepsAroundTheEndMarkerAndWritesTheTruncation) {
  Bytes source(0x454F50, 0);
  Bytes target = source;
  target[0x454F46] = 1;
  MemoryInput a(source), b(target);
  MemoryOutput out;
  CreateOptions options;
  options.format = Format::Ips;
  ASSERT_FALSE(create(a, b, out, options));
  EXPECT_EQ(out.bytes, cat({text("PATCH"), {0x45, 0x4F, 0x45, 0, 2, 0, 1}, text("EOF")}));

  const Bytes abc = text("ABC");
  MemoryInput shorter(abc), whole(kSource);
  out.bytes.clear();
  ASSERT_FALSE(create(whole, shorter, out, options));
  EXPECT_EQ(out.bytes, cat({text("PATCH"), text("EOF"), {0, 0, 3}}));

  const Bytes runs(40, 7), zeros(40, 0);  // a run of one byte becomes a run record
  MemoryInput many(runs), blank(zeros);
  out.bytes.clear();
  ASSERT_FALSE(create(blank, many, out, options));
  EXPECT_EQ(out.bytes, cat({text("PATCH"), {0, 0, 0, 0, 0, 0, 40, 7}, text("EOF")}));

  const Bytes hugeBytes((16u << 20) + 1, 0);
  MemoryInput huge(hugeBytes);
  EXPECT_EQ(create(a, huge, out, options).problem, Problem::IpsTooLarge);
}

TEST(PatchVectors, DamageIsRefusedWithItsReason) {
  const Bytes good = sealed(kBpsBody, kSource, kTarget);
  Bytes flipped = good;
  flipped[12] ^= 1;
  const Bytes head = cat({text("BPS1"), {0x88, 0x8C, 0x80}});
  const struct {
    const char* name;
    Bytes patch;
    Problem problem;
  } cases[] = {
      {"no marker", text("PATCX\0\0\0EOF"), Problem::BadMarker},
      {"empty", {}, Problem::BadMarker},
      {"ips cut in a header", cat({text("PATCH"), {0, 0, 0, 0}}), Problem::Truncated},
      {"ips cut in the bytes", cat({text("PATCH"), {0, 0, 0, 0, 3, 'a'}}), Problem::Truncated},
      {"ips without EOF", cat({text("PATCH"), {0, 0, 0, 0, 1, 'a'}}), Problem::Truncated},
      {"ips run of 0", cat({text("PATCH"), {0, 0, 0, 0, 0, 0, 0, 'a'}, text("EOF")}), Problem::BadRecord},
      {"ips bytes after EOF", cat({text("PATCH"), text("EOF"), {1, 2}}), Problem::TrailingBytes},
      {"bps too short", text("BPS1"), Problem::Truncated},
      {"bps bad patch crc", flipped, Problem::PatchCrc},
      {"bps read past the source", sealed(cat({head, {0xA4}}), kSource, kTarget), Problem::BadRecord},
      {"bps write past the target", sealed(cat({head, {0xFC}}), kSource, kTarget), Problem::BadRecord},
      {"bps target copy of nothing", sealed(cat({head, {0x83, 0x80}}), kSource, kTarget), Problem::BadRecord},
      {"bps source copy before 0", sealed(cat({head, {0x82, 0x83}}), kSource, kTarget), Problem::BadRecord},
      {"bps new bytes cut", sealed(cat({head, {0x85, 'x'}}), kSource, kTarget), Problem::Truncated},
      {"bps number past 64 bits", sealed(cat({head, Bytes(10, 0), {0x80}}), kSource, kTarget), Problem::BadNumber},
      {"bps short of the target", sealed(cat({head, {0x80}}), kSource, kTarget), Problem::TargetSize},
      {"bps wrong target crc", sealed(kBpsBody, kSource, text("ABCDxyzGHxyZ")), Problem::TargetCrc},
      {"bps wrong source", sealed(kBpsBody, text("ABCDEFGX"), kTarget), Problem::SourceCrc},
      {"ups record past the end", sealed(cat({text("UPS1"), {0x88, 0x88, 0x89, 1, 0}}), kSource, kSource),
       Problem::BadRecord},
      {"ups record without its 0", sealed(cat({text("UPS1"), {0x88, 0x88, 0x80, 1}}), kSource, kSource),
       Problem::Truncated},
      {"ups wrong size", sealed(cat({text("UPS1"), {0x89, 0x89}}), text("ABCDEFGHI"), text("ABCDEFGHI")),
       Problem::SourceSize},
  };
  for (const auto& c : cases) {
    const Outcome o = run(kSource, c.patch);
    EXPECT_EQ(o.failure.problem, c.problem) << c.name << ": " << describe(o.failure);
    EXPECT_FALSE(describe(o.failure).empty());
  }
}

}  // namespace
