// Scripts on random ROMs: whatever pointer table or range is read, an
// extraction that succeeds gives a script whose originals insert back into
// the very same bytes, survives JSON unchanged, and whose edited texts either
// insert or are refused with a reason.
#include <span>
#include <string>

#include "fuzz/fuzzcheck.h"
#include "script/extract.h"
#include "script/formats.h"
#include "script/insert.h"
#include "tablefile/format.h"

namespace {

using namespace varezor::script;

const char* const kTable = "00=a\n01=b\n02=c\n0102=bc\n03= \n$E0=col,1\n/FF=<end>\n!F1=two,1\n@two\n10=x\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  varezor::fuzz::Input in(data, size);
  static const varezor::tablefile::Codec codec(varezor::tablefile::parseTableText(kTable).tables);
  static const varezor::tablefile::ShortestEncoder encoder(varezor::tablefile::parseTableText(kTable).tables);
  const std::uint8_t choice = in.byte();
  ExtractRequest request;
  request.format.width = 16 + 8 * (choice % 3);
  request.format.order = (choice & 4) != 0 ? ByteOrder::Big : ByteOrder::Little;
  request.format.relative = (choice & 8) != 0;
  const std::uint32_t at = in.u16() % 512, count = 1 + in.byte() % 16, stride = in.byte() % 8;
  const std::string_view rest = in.rest();
  const std::span<const std::uint8_t> rom(reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size());
  if ((choice & 16) != 0) {
    request.pointerTable = PointerTable{at, count, stride};
  } else {
    request.from = at;
    request.to = at + count * 8;
  }

  std::string error;
  const auto block = extractBlock(codec, rom, request, error);
  FUZZ_CHECK(block.has_value() || !error.empty(), "a refusal without a reason");
  if (!block) return 0;
  Script script{"rom", rom.size(), crc32Of(rom), "t.tbl", {}, {*block}};
  const auto back = readJson(writeJson(script), error);
  FUZZ_CHECK(back && *back == script, "a script changed through JSON");
  std::vector<std::string> errors;
  FUZZ_CHECK(verifyScript(codec, encoder, rom, script, errors) == -1 && errors.empty(),
             "an unedited script did not give the file back");
  for (auto& s : script.blocks[0].strings) s.text = "abc bc";
  const InsertPlan plan = planInsert(codec, encoder, rom, script, {});
  for (const auto& w : plan.writes) FUZZ_CHECK(w.at + w.bytes.size() <= rom.size(), "a write past the end");
  return 0;
}
