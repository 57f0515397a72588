/*
 * Converts the offer list to and from the bytes of the shop file. Write builds a tree of values,
 * one Item object per offer inside an Item[] array inside a List, and hands it to NrbfWriter; Read
 * parses the bytes and checks that tree level by level. Both sides depend on the same type and
 * member names, so renaming a member would make Read reject files written earlier.
 */
#include "store/ShopFile.h"

#include <memory>

#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace store::ShopFile {
namespace {

using platform::nrbf::ArrayValue;
using platform::nrbf::ClassValue;
using platform::nrbf::MemberType;
using platform::nrbf::PrimitiveType;
using platform::nrbf::TypeName;
using platform::nrbf::Value;

TypeName ItemType() {
  return {"Item", kItemLibrary};
}

TypeName ListType() {
  // A generic list of a class from another assembly names that assembly in its type argument.
  return {std::string("System.Collections.Generic.List`1[[Item, ") + kItemLibrary + "]]", ""};
}

}  // namespace

std::string Write(const std::vector<Item>& items) {
  auto array = std::make_shared<ArrayValue>();
  array->element = ArrayValue::Element::Class;
  array->elementType = ItemType();
  for (const Item& i : items) {
    auto c = std::make_shared<ClassValue>();
    c->type = ItemType();
    c->members = {
        {"ItemPrice", MemberType::Of(PrimitiveType::Int32), Value::Int32(i.ItemPrice)},
        {"IsBough", MemberType::Of(PrimitiveType::Boolean), Value::Bool(i.IsBough)},
        {"IsSelected", MemberType::Of(PrimitiveType::Boolean), Value::Bool(i.IsSelected)},
    };
    array->items.push_back(Value::Of(c));
  }
  TypeName arrayType{"Item[]", kItemLibrary};
  Value list = platform::nrbf::MakeList(ListType(), MemberType::OfClass(arrayType), array);
  return platform::nrbf::NrbfWriter::Write(*list.object);
}

bool Read(const std::string& bytes, std::vector<Item>& items, std::string& error) {
  platform::nrbf::ReadResult r = platform::nrbf::NrbfReader::Read(bytes);
  if (!r.root) {
    error = r.error;
    return false;
  }
  // rfind with position 0 is a prefix test; it stops before the assembly name, so a list of Item
  // from another assembly or version is accepted too.
  if (r.root->type.name.rfind("System.Collections.Generic.List`1[[Item,", 0) != 0) {
    error = "the file holds a " + r.root->type.name + ", not a list of Item";
    return false;
  }
  auto list = platform::nrbf::ListItems(Value::Of(std::make_shared<ClassValue>(*r.root)));
  if (!list) {
    error = "the list's members are missing or of another type";
    return false;
  }
  // Filled aside and moved over only at the end, so one bad entry fails the whole read and leaves
  // the caller's items as they were.
  std::vector<Item> out;
  for (const Value& v : *list) {
    if (v.kind != Value::Kind::Class || !v.object || v.object->type.name != "Item") {
      error = "the list holds something other than an Item";
      return false;
    }
    // Found by name, so the order of the members does not matter.
    const auto* price = v.object->Find("ItemPrice");
    const auto* bought = v.object->Find("IsBough");
    const auto* selected = v.object->Find("IsSelected");
    if (!price || !price->value.isPrimitive(PrimitiveType::Int32) || !bought ||
        !bought->value.isPrimitive(PrimitiveType::Boolean) || !selected ||
        !selected->value.isPrimitive(PrimitiveType::Boolean)) {
      error = "an Item's members are missing or of another type";
      return false;
    }
    // Booleans also arrive in the integer field, with 0 meaning false.
    out.push_back({static_cast<int32_t>(price->value.integer), bought->value.integer != 0,
                   selected->value.integer != 0});
  }
  items = std::move(out);
  return true;
}

}  // namespace store::ShopFile
