// The shop file's bytes: a List<Item> in the .NET binary formatter's format, checked against a
// stream built by hand from the format's description, and bad files refused.

#include <gtest/gtest.h>

#include <string>

#include "store/ShopFile.h"

namespace {

// Little-endian int32.
std::string I32(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 255);
  return s;
}
// A length-prefixed string (lengths below 128 take one byte).
std::string Str(const std::string& s) {
  return std::string(1, static_cast<char>(s.size())) + s;
}

const std::string kLib = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
const std::string kList = "System.Collections.Generic.List`1[[Item, " + kLib + "]]";

/// The stream of a list holding one Item {100, false, true}, with an array of `capacity`.
std::string OneItemList(int32_t capacity) {
  std::string b;
  b += '\x00' + I32(1) + I32(-1) + I32(1) + I32(0);  // header: root 1, version 1.0
  b += '\x0C' + I32(2) + Str(kLib);                  // library 2
  // The list (a core-library class): members _items (Item[]), _size, _version.
  b += '\x04' + I32(1) + Str(kList) + I32(3) + Str("_items") + Str("_size") + Str("_version");
  b += std::string("\x04\x00\x00", 3);            // Class, Primitive, Primitive
  b += Str("Item[]") + I32(2) + '\x08' + '\x08';  // Item[] of library 2; Int32, Int32
  b += '\x09' + I32(3);                           // _items: a reference to object 3
  b += I32(1) + I32(0);                           // _size 1, _version 0
  // The array: single, rank 1, of class Item (library 2).
  b += '\x07' + I32(3) + '\x00' + I32(1) + I32(capacity) + '\x04' + Str("Item") + I32(2);
  b += '\x09' + I32(4);  // element 0: a reference to object 4
  if (capacity > 1) b += '\x0D' + std::string(1, static_cast<char>(capacity - 1));  // nulls
  // The item: members ItemPrice (Int32), IsBough and IsSelected (Boolean), library 2.
  b += '\x05' + I32(4) + Str("Item") + I32(3) + Str("ItemPrice") + Str("IsBough") +
       Str("IsSelected");
  b += std::string("\x00\x00\x00", 3) + '\x08' + '\x01' + '\x01' + I32(2);
  b += I32(100) + '\x00' + '\x01';
  b += '\x0B';  // end
  return b;
}

}  // namespace

TEST(ShopFileFormat, AListOfItemIsWrittenAsTheFormatterWritesIt) {
  EXPECT_EQ(store::ShopFile::Write({{100, false, true}}), OneItemList(1));
}

TEST(ShopFileFormat, TheFormattersOwnListReadsBack) {
  // A list as .NET writes it: the array at its capacity (4), unused slots null.
  std::vector<store::Item> items;
  std::string error;
  ASSERT_TRUE(store::ShopFile::Read(OneItemList(4), items, error)) << error;
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].ItemPrice, 100);
  EXPECT_FALSE(items[0].IsBough);
  EXPECT_TRUE(items[0].IsSelected);
  // Several items round-trip (the second one refers to the first one's member list).
  const std::vector<store::Item> many = {{100, true, false}, {150, false, false}, {0, true, true}};
  ASSERT_TRUE(store::ShopFile::Read(store::ShopFile::Write(many), items, error)) << error;
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[1].ItemPrice, 150);
  EXPECT_TRUE(items[2].IsSelected);
}

TEST(ShopFileFormat, BadFilesAreRefusedWithAReason) {
  const std::string good = OneItemList(1);
  std::string wrongClass = good;
  wrongClass.replace(wrongClass.find("ItemPrice"), 9, "ItemPrize");
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"truncated", good.substr(0, good.size() / 2)},
      {"no header", good.substr(1)},
      {"a member renamed", wrongClass},
      {"garbage", std::string(64, '\x7F')},
  };
  for (const Case& c : cases) {
    std::vector<store::Item> items = {{1, true, true}};
    std::string error;
    EXPECT_FALSE(store::ShopFile::Read(c.bytes, items, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_EQ(items.size(), 1u) << c.name;  // untouched
  }
}
