// The binary formatter stream format: a stream as the .NET formatter writes a PlayerData, our
// writer's bytes for the same record, general graphs (a List<Item> of class instances) both
// ways, and the streams the reader must refuse.
//
// Fixtures are built record by record from the format's description; B() takes raw bytes and
// S() a LengthPrefixedString (one length byte here, the UTF-8 text after it).

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "games/stack/kit/PlayerData.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace {

namespace nrbf = platform::nrbf;
using nrbf::PrimitiveType;
using nrbf::Value;

std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

std::string S(const std::string& text) {
  return static_cast<char>(text.size()) + text;  // every text here is under 128 bytes
}

const std::string kLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
const std::string kIntList =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";

// The PlayerData class record up to its member values, as both the formatter and we write it.
std::string PlayerDataClassRecord() {
  return B({0x05, 1, 0, 0, 0}) + S("PlayerData") +  // ClassWithMembersAndTypes, object id 1
         B({6, 0, 0, 0}) +                          // six members, named:
         S("score") + S("highScore") + S("cash") + S("unlockedSkinItems") + S("selectedSkinID") +
         S("soundSetting") +
         B({0, 0, 0, 3, 0, 0}) +  // Primitive, Primitive, Primitive, SystemClass, Primitive x2
         B({0x08, 0x08, 0x0B}) +  // Int32, Int32, Single
         S(kIntList) +            // the list's class name
         B({0x08, 0x01}) +        // Int32, Boolean
         B({2, 0, 0, 0});         // library id 2
}

// A stream as the .NET formatter writes PlayerData{score 0, highScore 12, cash 7.5,
// unlockedSkinItems [1, 3] (capacity 4, version 2), selectedSkinID 3, soundSetting false}.
std::string FormatterStream() {
  return B({0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0}) +  // header: root 1
         B({0x0C, 2, 0, 0, 0}) + S(kLibrary) +        // BinaryLibrary id 2
         PlayerDataClassRecord() + B({0, 0, 0, 0}) +  // score 0
         B({12, 0, 0, 0}) +                           // highScore 12
         B({0x00, 0x00, 0xF0, 0x40}) +                // cash 7.5f
         B({0x09, 3, 0, 0, 0}) +                      // unlockedSkinItems: MemberReference to id 3
         B({3, 0, 0, 0}) +                            // selectedSkinID 3
         B({0}) +                                     // soundSetting false
         B({0x04, 3, 0, 0, 0}) + S(kIntList) +        // SystemClassWithMembersAndTypes id 3
         B({3, 0, 0, 0}) + S("_items") + S("_size") + S("_version") + B({7, 0, 0}) +
         B({0x08, 0x08, 0x08}) +                    // PrimitiveArray Int32, Int32, Int32
         B({0x09, 4, 0, 0, 0}) +                    // _items: MemberReference to id 4
         B({2, 0, 0, 0}) + B({2, 0, 0, 0}) +        // _size 2, _version 2
         B({0x0F, 4, 0, 0, 0, 4, 0, 0, 0, 0x08}) +  // ArraySinglePrimitive id 4, 4 Int32s:
         B({1, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) +  // 1, 3 and two unused slots
         B({0x0B});                                             // MessageEnd
}

stack::PlayerData Sample() {
  stack::PlayerData d;
  d.highScore = 12;
  d.cash = 7.5f;
  d.unlockedSkinItems = {1, 3};
  d.selectedSkinID = 3;
  d.soundSetting = false;
  return d;
}

TEST(Nrbf, AStreamTheFormatterWroteReadsBack) {
  stack::PlayerData d;
  std::string error;
  ASSERT_TRUE(stack::PlayerData::Deserialize(FormatterStream(), d, error)) << error;
  EXPECT_EQ(d, Sample());
}

TEST(Nrbf, OurStreamIsTheFormattersLayoutWithTheListExactlyAsLongAsItsItems) {
  const std::string expected =
      B({0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0}) +  // header
      B({0x0C, 2, 0, 0, 0}) + S(kLibrary) +                                    // library 2
      PlayerDataClassRecord() +
      B({0, 0, 0, 0, 12, 0, 0, 0, 0x00, 0x00, 0xF0, 0x40}) +  // score, highScore, cash
      B({0x09, 3, 0, 0, 0, 3, 0, 0, 0, 0}) +                  // ref 3, selectedSkinID, sound
      B({0x04, 3, 0, 0, 0}) + S(kIntList) + B({3, 0, 0, 0}) + S("_items") + S("_size") +
      S("_version") + B({7, 0, 0, 0x08, 0x08, 0x08}) +
      B({0x09, 4, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}) +  // ref 4, _size 2, _version 0
      B({0x0F, 4, 0, 0, 0, 2, 0, 0, 0, 0x08, 1, 0, 0, 0, 3, 0, 0, 0}) +  // two Int32s: 1, 3
      B({0x0B});
  EXPECT_EQ(Sample().Serialize(), expected);
}

TEST(Nrbf, RecordsRoundTrip) {
  stack::PlayerData fresh, odd = Sample();
  odd.score = -5;
  odd.cash = 0.1f;
  odd.unlockedSkinItems = {};
  for (const stack::PlayerData& d : {fresh, odd, Sample()}) {
    stack::PlayerData back;
    back.cash = 99;
    std::string error;
    ASSERT_TRUE(stack::PlayerData::Deserialize(d.Serialize(), back, error)) << error;
    EXPECT_EQ(back, d);
  }
}

// A shop file's shape: a class holding a List<Item> of class instances, with a repeated class
// (ClassWithId), a null, a shared instance and strings.
TEST(Nrbf, AListOfClassInstancesRoundTrips) {
  const nrbf::TypeName item{"Item", kLibrary};
  auto makeItem = [&](int32_t id, const std::string& name) {
    auto c = std::make_shared<nrbf::ClassValue>();
    c->type = item;
    c->members = {{"id", nrbf::MemberType::Of(PrimitiveType::Int32), Value::Int32(id)},
                  {"name", nrbf::MemberType::OfString(), Value::String(name)}};
    return c;
  };
  auto shared = makeItem(2, "wide");
  auto items = std::make_shared<nrbf::ArrayValue>();
  items->element = nrbf::ArrayValue::Element::Class;
  items->elementType = item;
  items->items = {Value::Of(makeItem(1, "stripes")), Value::Of(shared), Value::Null(),
                  Value::Of(shared)};
  const nrbf::TypeName listType{"System.Collections.Generic.List`1[[Item, " + kLibrary + "]]", ""};
  nrbf::ClassValue root;
  root.type = {"Shop", kLibrary};
  root.members = {
      {"items", nrbf::MemberType::OfClass(listType),
       nrbf::MakeList(listType, nrbf::MemberType::OfClass({"Item[]", kLibrary}), items, 7)}};

  nrbf::ReadResult r = nrbf::NrbfReader::Read(nrbf::NrbfWriter::Write(root));
  ASSERT_TRUE(r.root) << r.error;
  auto back = nrbf::ListItems(r.root->Find("items")->value);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 4u);
  EXPECT_EQ((*back)[0].object->Find("name")->value.text, "stripes");
  EXPECT_EQ((*back)[1].object->Find("id")->value.integer, 2);
  EXPECT_EQ((*back)[2].kind, Value::Kind::Null);
  EXPECT_EQ((*back)[1].object, (*back)[3].object);  // one instance, referred to twice
  EXPECT_EQ(r.root->Find("items")->value.object->Find("_version")->value.integer, 7);
}

std::string Replace(std::string s, const std::string& from, const std::string& to) {
  s.replace(s.find(from), from.size(), to);
  return s;
}

TEST(Nrbf, BadStreamsAreRefusedWithTheirReason) {
  const std::string good = FormatterStream();
  const std::string listRecordStart = B({0x04, 3, 0, 0, 0});
  struct Case {
    const char* what;
    std::string bytes;
    std::string error;
  };
  const Case cases[] = {
      {"empty file", "", "truncated file"},
      {"cut in the class record", good.substr(0, 120), "truncated file"},
      {"cut before the end record", good.substr(0, good.size() - 1), "truncated file"},
      {"another first record", Replace(good, B({0x00, 1, 0, 0, 0}), B({0x01, 1, 0, 0, 0})),
       "not a binary formatter stream: no header record"},
      {"another version",
       Replace(good, B({1, 0, 0, 0, 0, 0, 0, 0, 0x0C}), B({2, 0, 0, 0, 0, 0, 0, 0, 0x0C})),
       "unsupported format version"},
      // A string claiming 2^32 - 1 bytes (five length bytes).
      {"huge string", Replace(good, S("PlayerData"), B({0xFF, 0xFF, 0xFF, 0xFF, 0x0F})),
       "string too long"},
      {"huge array",
       Replace(good, B({0x0F, 4, 0, 0, 0, 4, 0, 0, 0}),
               B({0x0F, 4, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F})),
       "too many array items"},
      {"negative member count",
       Replace(good, S("PlayerData") + B({6, 0, 0, 0}),
               S("PlayerData") + B({0xFF, 0xFF, 0xFF, 0xFF})),
       "negative members"},
      {"unknown record type", good.substr(0, good.size() - 1) + B({0x30}),
       "unknown record type 48"},
      {"members without types", Replace(good, listRecordStart, B({0x02, 3, 0, 0, 0})),
       "unsupported record type 2 (SystemClassWithMembers)"},
      {"a remote call", Replace(good, listRecordStart, B({0x15})),
       "unsupported record type 21 (MethodCall)"},
      // The list's _items refers to the list itself.
      {"cycle", Replace(good, B({0x09, 4, 0, 0, 0}), B({0x09, 3, 0, 0, 0})), "reference cycle"},
      {"reference to nothing", Replace(good, B({0x09, 3, 0, 0, 0}), B({0x09, 9, 0, 0, 0})),
       "reference to a missing object"},
      {"an id used twice", Replace(good, B({0x0F, 4, 0, 0, 0}), B({0x0F, 3, 0, 0, 0})),
       "object id used twice"},
      {"a char primitive", Replace(good, B({0x08, 0x08, 0x0B}), B({0x08, 0x08, 0x03})),
       "unsupported primitive type 3"},
  };
  for (const Case& c : cases) {
    nrbf::ReadResult r = nrbf::NrbfReader::Read(c.bytes);
    EXPECT_FALSE(r.root) << c.what;
    EXPECT_EQ(r.error, c.error) << c.what;
  }
}

TEST(Nrbf, EveryCutOfAGoodStreamIsRefused) {
  const std::string good = FormatterStream();
  for (std::size_t n = 0; n < good.size(); ++n)
    EXPECT_FALSE(nrbf::NrbfReader::Read(good.substr(0, n)).root) << n << " bytes";
}

TEST(Nrbf, NestingBeyondTheLimitIsRefused) {
  // Each object's only member refers to the next: a chain 40 deep.
  nrbf::ClassValue root;
  root.type = {"Node", kLibrary};
  nrbf::ClassValue* at = &root;
  std::vector<std::shared_ptr<nrbf::ClassValue>> keep;
  for (int i = 0; i < 40; ++i) {
    auto next = std::make_shared<nrbf::ClassValue>();
    next->type = root.type;
    next->members = {{"next", nrbf::MemberType::OfClass(root.type), Value::Null()}};
    at->members = {{"next", nrbf::MemberType::OfClass(root.type), Value::Of(next)}};
    keep.push_back(next);
    at = next.get();
  }
  const std::string bytes = nrbf::NrbfWriter::Write(root);
  EXPECT_EQ(nrbf::NrbfReader::Read(bytes).error, "objects nested too deeply");
  nrbf::ReadLimits deep;
  deep.maxDepth = 64;
  EXPECT_TRUE(nrbf::NrbfReader::Read(bytes, deep).root);
}

std::string Int32Bytes(int32_t v) {
  return B({v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, (v >> 24) & 0xFF});
}

// A string of any length, its length in the format's 7-bit groups.
std::string LongS(const std::string& text) {
  std::string length;
  for (std::size_t n = text.size();; n >>= 7) {
    length.push_back(static_cast<char>((n & 0x7F) | (n >= 0x80 ? 0x80 : 0)));
    if (n < 0x80) break;
  }
  return length + text;
}

// A stream whose root "Holder" has `members` object members, each referring to object id
// `target(i)`, followed by the records `objects` and the end.
std::string Holder(int members, const std::function<int32_t(int)>& target,
                   const std::string& objects) {
  std::string names, types, values;
  for (int i = 0; i < members; ++i) {
    names += S("m" + std::to_string(i));
    types += B({2});  // Object
    values += B({0x09}) + Int32Bytes(target(i));
  }
  return B({0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0}) +
         B({0x0C, 2, 0, 0, 0}) + S(kLibrary) + B({0x05, 1, 0, 0, 0}) + S("Holder") +
         Int32Bytes(members) + names + types + B({2, 0, 0, 0}) + values + objects + B({0x0B});
}

// An object array of `length` elements written as one run of nulls.
std::string NullArray(int32_t id, int32_t length) {
  return B({0x10}) + Int32Bytes(id) + Int32Bytes(length) + B({0x0E}) + Int32Bytes(length);
}

TEST(Nrbf, AGraphHoldsNoMoreThanItsFileCarries) {
  std::string nullArrays;
  for (int i = 0; i < 20; ++i) nullArrays += NullArray(100 + i, 65536);
  const std::string text(60000, 'x');
  struct Case {
    const char* what;
    std::string bytes;
    std::string error;
  };
  const Case cases[] = {
      {"runs of nulls filling every member's array",
       Holder(
           20, [](int i) { return 100 + i; }, nullArrays),
       "more values than the file's size holds"},
      {"a long string referred to from every member",
       Holder(
           200, [](int) { return 500; }, B({0x06, 0xF4, 0x01, 0, 0}) + LongS(text)),
       "more values than the file's size holds"},
      {"a list's spare capacity as one run",
       Holder(
           1, [](int) { return 100; },
           B({0x10, 100, 0, 0, 0, 8, 0, 0, 0}) + B({0x06, 101, 0, 0, 0}) + S("first") +
               B({0x06, 102, 0, 0, 0}) + S("second") + B({0x0D, 6})),
       ""},
  };
  for (const Case& c : cases) {
    nrbf::ReadResult r = nrbf::NrbfReader::Read(c.bytes);
    EXPECT_EQ(r.error, c.error) << c.what << " (" << c.bytes.size() << " bytes)";
    if (c.error.empty()) {
      ASSERT_TRUE(r.root) << c.what;
      const Value& list = r.root->Find("m0")->value;
      ASSERT_EQ(list.kind, Value::Kind::Array) << c.what;
      ASSERT_EQ(list.array->items.size(), 8u) << c.what;
      EXPECT_EQ(list.array->items[1].text, "second") << c.what;
      EXPECT_EQ(list.array->items[7].kind, Value::Kind::Null) << c.what;
    }
  }
}

TEST(Nrbf, AnotherClassOrAMistypedMemberIsNoPlayerData) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string error;
  };
  const std::string good = FormatterStream();
  const Case cases[] = {
      {"another class", Replace(good, S("PlayerData"), S("PlayerDatb")),
       "the file holds a PlayerDatb, not a PlayerData"},
      {"cash as int32", Replace(good, B({0x08, 0x08, 0x0B}), B({0x08, 0x08, 0x08})),
       "a member of PlayerData is missing or of another type"},
      {"a size beyond the items",
       Replace(good, B({2, 0, 0, 0, 2, 0, 0, 0, 0x0F}), B({9, 0, 0, 0, 2, 0, 0, 0, 0x0F})),
       "unlockedSkinItems is not a list"},
  };
  for (const Case& c : cases) {
    stack::PlayerData d;
    d.highScore = 77;
    std::string error;
    EXPECT_FALSE(stack::PlayerData::Deserialize(c.bytes, d, error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
    EXPECT_EQ(d.highScore, 77) << c.what << ": the record is left whole";
  }
}

}  // namespace
