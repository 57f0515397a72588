#include "RecordTable.h"

#include <algorithm>
#include <charconv>
#include <numeric>

namespace server {
namespace {

// Appends `text` as a JSON string. Texts reach the tables only through the JSON parser, so they
// are valid UTF-8 and pass as they are; only quotes, backslashes and control characters are
// escaped.
void AppendJsonString(std::string_view text, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  out += '"';
}

std::string Quoted(const std::string& name) {
  return "\"" + name + "\"";
}

// `frozen`: the SQL condition on the stored row under which PlayerUntil fields are kept.
RecordTable Make(std::string api, std::string table, bool perPlayer, bool writable,
                 std::vector<Field> fields, const std::string& frozen = "") {
  RecordTable t{
      std::move(api), std::move(table), std::move(fields), perPlayer, writable, {}, {}, {}};
  t.byName.resize(t.fields.size());
  std::iota(t.byName.begin(), t.byName.end(), size_t{0});
  std::sort(t.byName.begin(), t.byName.end(),
            [&](size_t a, size_t b) { return t.fields[a].name < t.fields[b].name; });
  std::string columns;
  for (const Field& f : t.fields) columns += (columns.empty() ? "" : ", ") + Quoted(f.name);
  t.selectByKey = "SELECT " + columns + (perPlayer ? ", row_version" : "") + " FROM " + t.table +
                  (perPlayer ? " WHERE user_id = ?" : " WHERE id = ?");
  if (perPlayer) {
    std::string names = "user_id", params = "?", sets;
    for (size_t i = 2; i < t.fields.size(); ++i) {
      names += ", " + Quoted(t.fields[i].name);
      params += ", ?";
      const std::string name = Quoted(t.fields[i].name);
      if (t.fields[i].writer == Writer::Server) continue;
      const std::string value = t.fields[i].writer == Writer::PlayerUntil
                                    ? "CASE WHEN " + frozen + " THEN " + t.table + "." + name +
                                          " ELSE excluded." + name + " END"
                                    : "excluded." + name;
      sets += (sets.empty() ? "" : ", ") + name + " = " + value;
    }
    // Every player write moves the version on; the last parameter is the version the write was
    // based on (0: any), and a stale one updates nothing and returns no row.
    t.upsert = "INSERT INTO " + t.table + " (" + names + ") VALUES (" + params +
               ") ON CONFLICT(user_id) DO UPDATE SET " + sets + ", row_version = " + t.table +
               ".row_version + 1 WHERE CAST(? AS BIGINT) IN (0, " + t.table +
               ".row_version) RETURNING row_version";
  }
  return t;
}

const std::vector<RecordTable>& Tables() {
  using F = FieldType;
  using W = Writer;
  static const std::vector<RecordTable> tables = {
      Make(records::Player::kApi, "player", true, true,
           {{"id", F::Int},
            {"user_id", F::Int},
            {"name", F::Text},
            {"gold", F::Int, W::Server},
            {"diamond", F::Int, W::Server},
            {"totalDget", F::Int, W::Server},
            {"tower", F::Text},
            {"dunk", F::Text},
            {"Stack", F::Text},
            {"Game", F::Text},
            {"inGame", F::Text},
            {"totalGbuy", F::Int, W::Server},
            {"totalGwin", F::Int, W::Server},
            {"totalGloos", F::Int, W::Server},
            {"totalMget", F::Int, W::Server},
            {"gameup", F::Int},
            {"dmodel", F::Text, W::Server}}),
      Make(records::Gamesit::kApi, "gamesit", false, false,
           {{"id", F::Int},
            {"upcondition", F::Int},
            {"warncondition", F::Int},
            {"gamefactor", F::Int},
            {"gametxt", F::Text}}),
      Make(records::Purchase::kApi, "purchase", true, true,
           {{"id", F::Int},
            {"user_id", F::Int},
            {"user_name", F::Text},
            {"pack1", F::Int},
            {"pack2", F::Int},
            {"pack3", F::Int},
            {"pack4", F::Int},
            {"pack5", F::Int},
            {"pack6", F::Int},
            {"time", F::Text},
            {"lastpack", F::Text},
            {"referrer", F::Text},
            {"rcondition", F::Int}}),
      Make(records::Withdraw::kApi, "withdraw", true, true,
           {{"id", F::Int},
            {"user_id", F::Int},
            {"user_name", F::Text},
            {"time", F::Text},
            {"cardno", F::Text, W::PlayerUntil},
            {"cardname", F::Text, W::PlayerUntil},
            {"phoneno", F::Text},
            {"value", F::Int, W::Server},
            {"wd_condition", F::Int, W::Server},
            {"last", F::Int, W::Server},
            {"total", F::Int, W::Server}},
           // An open payout request keeps the card it pays to.
           "withdraw.wd_condition = 1"),
      Make(records::Sessionid::kApi, "sessionid", true, true,
           {{"id", F::Int}, {"user_id", F::Int}, {"sid", F::Int}}),
  };
  return tables;
}

}  // namespace

const RecordTable* RecordTable::Find(std::string_view api) {
  for (const RecordTable& t : Tables())
    if (t.api == api) return &t;
  return nullptr;
}

const Field* RecordTable::FindField(std::string_view name) const {
  for (const Field& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

void RecordTable::AppendJson(const Stmt& q, std::string& out) const {
  // Written straight from the statement: reads are the server's most frequent answer, and a
  // document tree for every row would cost more than the read itself.
  out += '{';
  for (size_t i : byName) {
    if (out.back() != '{') out += ',';
    out += '"';
    out += fields[i].name;  // names are plain ASCII
    out += "\":";
    int col = static_cast<int>(i);
    if (fields[i].type == FieldType::Int) {
      char digits[16];
      auto end =
          std::to_chars(digits, digits + sizeof digits, static_cast<int32_t>(q.Int(col))).ptr;
      out.append(digits, end);
    } else {
      AppendJsonString(q.Text(col), out);
    }
  }
  out += '}';
}

}  // namespace server
