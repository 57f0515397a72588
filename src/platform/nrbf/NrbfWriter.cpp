#include "platform/nrbf/NrbfWriter.h"

#include <bit>
#include <cstring>
#include <deque>
#include <map>

#include "platform/nrbf/NrbfRecords.h"

namespace platform::nrbf {
namespace {

class Stream {
 public:
  void Byte(uint8_t b) { out_.push_back(static_cast<char>(b)); }
  void Record(RecordType t) { Byte(static_cast<uint8_t>(t)); }
  void Int32(int32_t v) { Little(static_cast<uint32_t>(v), 4); }
  void Little(uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
  }
  /// LengthPrefixedString: the UTF-8 length in 7-bit groups, low group first, then the bytes.
  void String(const std::string& s) {
    auto n = static_cast<uint32_t>(s.size());
    do {
      uint8_t b = n & 0x7F;
      n >>= 7;
      Byte(n ? (b | 0x80) : b);
    } while (n);
    out_ += s;
  }
  void Primitive(const Value& v) {
    switch (v.primitive) {
      case PrimitiveType::Boolean:
      case PrimitiveType::Byte:
      case PrimitiveType::SByte:
        Little(static_cast<uint64_t>(v.integer), 1);
        break;
      case PrimitiveType::Int16:
      case PrimitiveType::UInt16:
        Little(static_cast<uint64_t>(v.integer), 2);
        break;
      case PrimitiveType::Int32:
      case PrimitiveType::UInt32:
        Little(static_cast<uint64_t>(v.integer), 4);
        break;
      case PrimitiveType::Single:
        Little(std::bit_cast<uint32_t>(static_cast<float>(v.real)), 4);
        break;
      case PrimitiveType::Double:
        Little(std::bit_cast<uint64_t>(v.real), 8);
        break;
      default:  // Int64, UInt64, TimeSpan and DateTime are 64-bit integers
        Little(static_cast<uint64_t>(v.integer), 8);
        break;
    }
  }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

class GraphWriter {
 public:
  std::string Write(const ClassValue& root) {
    s_.Record(RecordType::SerializedStreamHeader);
    s_.Int32(1);   // root id
    s_.Int32(-1);  // header id
    s_.Int32(1);   // major version
    s_.Int32(0);   // minor version
    int32_t rootId = NextId();
    Class(rootId, root);
    while (!queue_.empty()) {
      auto [id, v] = queue_.front();
      queue_.pop_front();
      if (v.kind == Value::Kind::Class)
        Class(id, *v.object);
      else
        Array(id, *v.array);
    }
    s_.Record(RecordType::MessageEnd);
    return s_.Take();
  }

 private:
  int32_t NextId() { return nextId_++; }

  int32_t Library(const std::string& name) {
    auto it = libraries_.find(name);
    if (it != libraries_.end()) return it->second;
    int32_t id = NextId();
    libraries_[name] = id;
    s_.Record(RecordType::BinaryLibrary);
    s_.Int32(id);
    s_.String(name);
    return id;
  }

  // The libraries a class record names must come before it.
  void LibrariesOf(const ClassValue& c) {
    if (!c.type.library.empty()) Library(c.type.library);
    for (const Member& m : c.members)
      if (m.type.kind == MemberType::Kind::Class && !m.type.type.library.empty())
        Library(m.type.type.library);
  }

  static BinaryType TypeCode(const MemberType& t) {
    switch (t.kind) {
      case MemberType::Kind::Primitive:
        return BinaryType::Primitive;
      case MemberType::Kind::String:
        return BinaryType::String;
      case MemberType::Kind::Object:
        return BinaryType::Object;
      case MemberType::Kind::Class:
        return t.type.library.empty() ? BinaryType::SystemClass : BinaryType::Class;
      case MemberType::Kind::PrimitiveArray:
        return BinaryType::PrimitiveArray;
      case MemberType::Kind::StringArray:
        return BinaryType::StringArray;
      case MemberType::Kind::ObjectArray:
        return BinaryType::ObjectArray;
    }
    return BinaryType::Object;
  }

  void TypeInfo(const MemberType& t) {
    switch (TypeCode(t)) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        s_.Byte(static_cast<uint8_t>(t.primitive));
        break;
      case BinaryType::SystemClass:
        s_.String(t.type.name);
        break;
      case BinaryType::Class:
        s_.String(t.type.name);
        s_.Int32(libraries_.at(t.type.library));
        break;
      default:
        break;
    }
  }

  static std::string Shape(const ClassValue& c) {
    std::string key = c.type.name + '\n' + c.type.library;
    for (const Member& m : c.members) key += '\n' + m.name;
    return key;
  }

  void Class(int32_t id, const ClassValue& c) {
    LibrariesOf(c);
    const std::string shape = Shape(c);
    if (auto it = shapes_.find(shape); it != shapes_.end()) {
      s_.Record(RecordType::ClassWithId);
      s_.Int32(id);
      s_.Int32(it->second);
    } else {
      shapes_[shape] = id;
      const bool system = c.type.library.empty();
      s_.Record(system ? RecordType::SystemClassWithMembersAndTypes
                       : RecordType::ClassWithMembersAndTypes);
      s_.Int32(id);
      s_.String(c.type.name);
      s_.Int32(static_cast<int32_t>(c.members.size()));
      for (const Member& m : c.members) s_.String(m.name);
      for (const Member& m : c.members) s_.Byte(static_cast<uint8_t>(TypeCode(m.type)));
      for (const Member& m : c.members) TypeInfo(m.type);
      if (!system) s_.Int32(libraries_.at(c.type.library));
    }
    for (const Member& m : c.members) {
      if (m.type.kind == MemberType::Kind::Primitive)
        s_.Primitive(m.value);
      else
        Reference(m.value);
    }
  }

  // A non-primitive slot: null, a string in place, a primitive in a slot typed object, or a
  // reference to an object written later.
  void Reference(const Value& v) {
    switch (v.kind) {
      case Value::Kind::Null:
        s_.Record(RecordType::ObjectNull);
        return;
      case Value::Kind::String:
        s_.Record(RecordType::BinaryObjectString);
        s_.Int32(NextId());
        s_.String(v.text);
        return;
      case Value::Kind::Primitive:
        s_.Record(RecordType::MemberPrimitiveTyped);
        s_.Byte(static_cast<uint8_t>(v.primitive));
        s_.Primitive(v);
        return;
      case Value::Kind::Class:
      case Value::Kind::Array:
        break;
    }
    const void* key = v.kind == Value::Kind::Class ? static_cast<const void*>(v.object.get())
                                                   : static_cast<const void*>(v.array.get());
    auto it = ids_.find(key);
    int32_t id = 0;
    if (it != ids_.end()) {
      id = it->second;
    } else {
      id = NextId();
      ids_[key] = id;
      queue_.emplace_back(id, v);
    }
    s_.Record(RecordType::MemberReference);
    s_.Int32(id);
  }

  void Nulls(int32_t run) {
    if (run == 1) {
      s_.Record(RecordType::ObjectNull);
    } else if (run < 256) {
      s_.Record(RecordType::ObjectNullMultiple256);
      s_.Byte(static_cast<uint8_t>(run));
    } else {
      s_.Record(RecordType::ObjectNullMultiple);
      s_.Int32(run);
    }
  }

  void Array(int32_t id, const ArrayValue& a) {
    const auto length = static_cast<int32_t>(a.items.size());
    switch (a.element) {
      case ArrayValue::Element::Primitive:
        s_.Record(RecordType::ArraySinglePrimitive);
        s_.Int32(id);
        s_.Int32(length);
        s_.Byte(static_cast<uint8_t>(a.primitive));
        for (const Value& v : a.items) s_.Primitive(v);
        return;
      case ArrayValue::Element::String:
        s_.Record(RecordType::ArraySingleString);
        s_.Int32(id);
        s_.Int32(length);
        break;
      case ArrayValue::Element::Object:
        s_.Record(RecordType::ArraySingleObject);
        s_.Int32(id);
        s_.Int32(length);
        break;
      case ArrayValue::Element::Class: {
        const bool system = a.elementType.library.empty();
        int32_t library = system ? 0 : Library(a.elementType.library);
        s_.Record(RecordType::BinaryArray);
        s_.Int32(id);
        s_.Byte(kSingleArray);
        s_.Int32(1);  // rank
        s_.Int32(length);
        s_.Byte(static_cast<uint8_t>(system ? BinaryType::SystemClass : BinaryType::Class));
        s_.String(a.elementType.name);
        if (!system) s_.Int32(library);
        break;
      }
    }
    int32_t nulls = 0;
    for (const Value& v : a.items) {
      if (v.kind == Value::Kind::Null) {
        ++nulls;
        continue;
      }
      if (nulls) Nulls(nulls);
      nulls = 0;
      Reference(v);
    }
    if (nulls) Nulls(nulls);
  }

  Stream s_;
  int32_t nextId_ = 1;
  std::map<std::string, int32_t> libraries_;
  std::map<std::string, int32_t> shapes_;
  std::map<const void*, int32_t> ids_;
  std::deque<std::pair<int32_t, Value>> queue_;
};

}  // namespace

std::string NrbfWriter::Write(const ClassValue& root) {
  return GraphWriter().Write(root);
}

}  // namespace platform::nrbf
