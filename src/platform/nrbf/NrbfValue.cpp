/*
 * Builds values whose kind matches the one field that carries their content, and packs or unpacks
 * lists as ordinary class instances. MakeList and ListItems agree on the member names _items and
 * _size, so a change to one needs the same change in the other.
 */
#include "platform/nrbf/NrbfValue.h"

namespace platform::nrbf {

Value Value::Bool(bool b) {
  Value v;
  v.kind = Kind::Primitive;
  v.primitive = PrimitiveType::Boolean;
  v.integer = b ? 1 : 0;
  return v;
}

Value Value::Int32(int32_t i) {
  Value v;
  v.kind = Kind::Primitive;
  v.primitive = PrimitiveType::Int32;
  v.integer = i;
  return v;
}

Value Value::Single(float f) {
  Value v;
  v.kind = Kind::Primitive;
  v.primitive = PrimitiveType::Single;
  v.real = f;
  return v;
}

Value Value::Double(double d) {
  Value v;
  v.kind = Kind::Primitive;
  v.primitive = PrimitiveType::Double;
  v.real = d;
  return v;
}

Value Value::String(std::string s) {
  Value v;
  v.kind = Kind::String;
  v.text = std::move(s);
  return v;
}

Value Value::Of(std::shared_ptr<ClassValue> c) {
  Value v;
  // A null pointer becomes a Null value, so a value made here with kind Class has an object that
  // can be followed without a test.
  v.kind = c ? Kind::Class : Kind::Null;
  v.object = std::move(c);
  return v;
}

Value Value::Of(std::shared_ptr<ArrayValue> a) {
  Value v;
  v.kind = a ? Kind::Array : Kind::Null;
  v.array = std::move(a);
  return v;
}

// Searches in order and answers the first match. The pointer goes stale when members grows or is
// destroyed.
const Member* ClassValue::Find(const std::string& name) const {
  for (const Member& m : members)
    if (m.name == name) return &m;
  return nullptr;
}

std::string CoreListTypeName(const std::string& elementTypeName) {
  return "System.Collections.Generic.List`1[[" + elementTypeName +
         ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
}

Value MakeList(const TypeName& listType, MemberType itemsType, std::shared_ptr<ArrayValue> items,
               int32_t version) {
  auto list = std::make_shared<ClassValue>();
  list->type = listType;
  // Read before the next statement moves items away; items must not be null.
  const auto size = static_cast<int32_t>(items->items.size());
  list->members.push_back({"_items", std::move(itemsType), Value::Of(std::move(items))});
  list->members.push_back({"_size", MemberType::Of(PrimitiveType::Int32), Value::Int32(size)});
  list->members.push_back(
      {"_version", MemberType::Of(PrimitiveType::Int32), Value::Int32(version)});
  return Value::Of(std::move(list));
}

std::optional<std::vector<Value>> ListItems(const Value& list) {
  if (list.kind != Value::Kind::Class) return std::nullopt;
  const Member* items = list.object->Find("_items");
  const Member* size = list.object->Find("_size");
  if (!items || !size || !size->value.isPrimitive(PrimitiveType::Int32)) return std::nullopt;
  if (items->value.kind != Value::Kind::Array) return std::nullopt;
  const auto& all = items->value.array->items;
  // Tested before the iterator arithmetic below, which would run past the array. With a capacity
  // of 4 and a _size of 3, the first three items are returned and the spare slot is left out.
  if (size->value.integer < 0 || static_cast<std::size_t>(size->value.integer) > all.size())
    return std::nullopt;
  // The values are copied, but objects and arrays inside them stay shared with the list.
  return std::vector<Value>(all.begin(), all.begin() + size->value.integer);
}

}  // namespace platform::nrbf
