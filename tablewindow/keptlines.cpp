#include "tablewindow/keptlines.h"

#include <algorithm>
#include <map>
#include <set>

#include "common/cp1252.h"

namespace varezor::tablewindow {

namespace tf = tablefile;

namespace {

// Whether the line's content is missing from the tables read.
bool dropped(const tf::Diagnostic& d) {
  switch (d.severity) {
    case tf::Severity::Warning: return true;  // skipped lines of older versions
    case tf::Severity::Conflict: return d.problem == tf::Problem::SameKey;
    case tf::Severity::Error: return d.problem != tf::Problem::UnknownTable && d.problem != tf::Problem::CannotRead;
  }
  return false;
}

}  // namespace

std::vector<KeptLine> keptLines(std::string_view bytes, const tf::ReadResult& read) {
  std::set<int> wanted;
  for (const tf::Diagnostic& d : read.diagnostics)
    if (dropped(d)) wanted.insert(d.line);
  // Line -> table of every entry read: a kept line goes with the entry before it.
  std::map<int, std::size_t> entryTable;
  for (std::size_t t = 0; t < read.tables.tables().size(); ++t)
    for (const tf::Entry* e : read.tables.tables()[t].entries()) entryTable.emplace(e->line, t);

  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::vector<KeptLine> kept;
  int number = 0;
  while (!bytes.empty()) {
    ++number;
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!wanted.contains(number) && !(line.size() > 0 && line.front() == '#')) continue;
    KeptLine k;
    // The file is rewritten as UTF-8: a line of another encoding is converted,
    // so that it cannot turn the whole file into Windows-1252 on the next read.
    k.text = read.encoding == tf::SourceEncoding::Windows1252 || !tf::validUtf8(line) ? cp1252ToUtf8(line)
                                                                                        : std::string(line);
    const auto after = entryTable.upper_bound(number);
    if (after == entryTable.begin()) {
      k.before = true;
    } else {
      k.table = std::prev(after)->second;
    }
    kept.push_back(std::move(k));
  }
  return kept;
}

std::string tableTextKeeping(const tf::TableSet& tables, const std::vector<KeptLine>& kept) {
  if (kept.empty()) return tf::tableFileText(tables);
  const std::size_t last = tables.tables().size() - 1;
  const auto lines = [&](std::size_t table, bool before) {
    std::string out;
    for (const KeptLine& k : kept)
      if (k.before == before && std::min(k.table, last) == table) out += k.text + '\n';
    return out;
  };
  std::string out;
  for (std::size_t t = 0; t < tables.tables().size(); ++t) {
    tf::TableSet one;
    one.main() = tables.tables()[t];
    const std::string section = tf::tableFileText(one);
    // As the writer does: a blank line between tables.
    if (!out.empty() && !section.empty()) out += '\n';
    out += lines(t, true) + section + lines(t, false);
  }
  return out;
}

}  // namespace varezor::tablewindow
