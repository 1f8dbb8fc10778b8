// Table completion: the encoding that several words agree on, every member of
// every class it fixes, and the proposed space, end and line break as table
// lines in the standard format (UTF-8: "XX=c", "/XX=<end>\n\n" for an end
// token, "XX=\n" for a line break), sorted by key.
//
// Edge cases: values a class would give outside the width have no line; a key
// given twice keeps its first text (the classes before the proposals).
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "finder/hittext.h"
#include "hits/groups.h"
#include "hits/proposals.h"
#include "common/textfile.h"

namespace varezor::hits {

struct TableLine {
  std::vector<std::uint8_t> key;  // stored bytes
  std::string text;               // UTF-8
  bool end = false;               // an end token
};

// The best group, widened by the best later groups of the same width and
// order that bring only classes it lacks and keep it consistent (words that
// share no class cannot agree, so each gives its own).
Group widenEncoding(const std::vector<Group>& ranked, const ClassBook& book);

// Every member of every class of the group's words, as table lines.
std::vector<TableLine> classLines(const Group& group, const std::vector<charset::Word>& words);

// The proposals as table lines in the group's width and order.
std::vector<TableLine> proposalLines(const Proposals& proposals, const Group& group);

// One line per key, sorted by key, each followed by LF.
std::string tableText(const std::vector<TableLine>& lines);

FileError writeTable(const std::filesystem::path& path, const std::vector<TableLine>& lines);

// Upper-case hexadecimal of the bytes, two digits each.
std::string hexKey(const std::vector<std::uint8_t>& key);

}  // namespace varezor::hits
