#pragma once
// An object graph as the .NET binary formatter's stream format (MS-NRBF) carries it: class
// instances with named, typed members, primitives, strings, single-dimension arrays and null.
// NrbfWriter turns one into bytes, NrbfReader turns bytes back into one.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::nrbf {

/// Primitive type codes of the format (PrimitiveTypeEnumeration); Null and String are not used
/// for values here.
enum class PrimitiveType : uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
};

/// The name and assembly of a class. An empty library marks a class of the .NET core library
/// ("mscorlib"), which the format writes without a library record.
struct TypeName {
  std::string name;
  std::string library;
  bool operator==(const TypeName&) const = default;
};

struct ClassValue;
struct ArrayValue;

/// One value: null, a primitive, a string, a class instance or an array.
struct Value {
  enum class Kind { Null, Primitive, String, Class, Array };
  Kind kind = Kind::Null;
  PrimitiveType primitive = PrimitiveType::Int32;  // Primitive only
  int64_t integer = 0;  // Boolean, Byte, SByte, Int16..UInt64, Char (as a code point)
  double real = 0;      // Single and Double
  std::string text;     // String
  std::shared_ptr<ClassValue> object;  // Class
  std::shared_ptr<ArrayValue> array;   // Array

  static Value Null() { return {}; }
  static Value Bool(bool b);
  static Value Int32(int32_t i);
  static Value Single(float f);
  static Value Double(double d);
  static Value String(std::string s);
  static Value Of(std::shared_ptr<ClassValue> c);
  static Value Of(std::shared_ptr<ArrayValue> a);

  bool isPrimitive(PrimitiveType t) const { return kind == Kind::Primitive && primitive == t; }
};

/// How a member is declared, which decides how the format writes its type.
struct MemberType {
  enum class Kind {
    Primitive,       // a primitive of `primitive`
    String,          // a string
    Object,          // declared as object
    Class,           // an instance of `type` (a core-library class when type.library is empty)
    PrimitiveArray,  // an array of `primitive`
    StringArray,     // string[]
    ObjectArray,     // object[]
  };
  Kind kind = Kind::Object;
  PrimitiveType primitive = PrimitiveType::Int32;
  TypeName type;

  static MemberType Of(PrimitiveType p) { return {Kind::Primitive, p, {}}; }
  static MemberType OfString() { return {Kind::String, {}, {}}; }
  static MemberType OfClass(TypeName t) { return {Kind::Class, {}, std::move(t)}; }
  static MemberType OfPrimitiveArray(PrimitiveType p) { return {Kind::PrimitiveArray, p, {}}; }
  bool operator==(const MemberType&) const = default;
};

struct Member {
  std::string name;
  MemberType type;
  Value value;
};

/// A class instance: its type and its members in declaration order.
struct ClassValue {
  TypeName type;
  std::vector<Member> members;

  /// The member of this name, or null.
  const Member* Find(const std::string& name) const;
};

/// A single-dimension array, zero-based.
struct ArrayValue {
  enum class Element { Primitive, String, Object, Class };
  Element element = Element::Object;
  PrimitiveType primitive = PrimitiveType::Int32;  // Element::Primitive
  TypeName elementType;                            // Element::Class
  std::vector<Value> items;
};

/// The type name the core library gives List<T> of a core-library element type such as
/// "System.Int32".
std::string CoreListTypeName(const std::string& elementTypeName);

/// A List<T> as the formatter writes it: a class with the members _items (an array of exactly
/// the items, as its capacity), _size and _version.
Value MakeList(const TypeName& listType, MemberType itemsType, std::shared_ptr<ArrayValue> items,
               int32_t version = 0);

/// The first `_size` items of a List<T> value read back, or nothing when the value is not one
/// (missing members, wrong types, or a size beyond its array).
std::optional<std::vector<Value>> ListItems(const Value& list);

}  // namespace platform::nrbf
