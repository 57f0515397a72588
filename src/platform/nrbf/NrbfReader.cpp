/*
 * Decodes the stream in two passes. The first walks the records and stores each object under its
 * id as a Pending, whose slots hold primitives, ids of other objects or runs of nulls. The second,
 * Resolve, starts at the root id and follows those ids depth first into shared values, paying for
 * what it builds from a budget set by the file's size. Any refusal is thrown from where it is
 * found and becomes an error text in NrbfReader::Read, so the steps in between pass no errors on.
 */
#include "platform/nrbf/NrbfReader.h"

#include <bit>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/nrbf/NrbfRecords.h"

namespace platform::nrbf {
namespace {

// Thrown by Refuse and caught in NrbfReader::Read; it does not leave this file.
struct Refused {
  std::string why;
};

[[noreturn]] void Refuse(std::string why) {
  throw Refused{std::move(why)};
}

// Bytes a primitive takes in the stream; 0 for one this reader does not take (Char is a
// variable-length UTF-8 sequence and Decimal a string, neither used by the app's records).
int PrimitiveSize(uint8_t code) {
  switch (static_cast<PrimitiveType>(code)) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    // Zero doubles as the refusal mark that PrimitiveCode tests, so a code that got past it has a
    // size from 1 to 8.
    default:
      return 0;
  }
}

// Names the record types that are known but not supported; null for the others lets Unexpected
// choose between its other two messages.
const char* RecordName(uint8_t type) {
  switch (static_cast<RecordType>(type)) {
    case RecordType::SystemClassWithMembers:
      return "SystemClassWithMembers";
    case RecordType::ClassWithMembers:
      return "ClassWithMembers";
    case RecordType::MethodCall:
      return "MethodCall";
    case RecordType::MethodReturn:
      return "MethodReturn";
    default:
      return nullptr;
  }
}

// The layout of a class, shared by its instances. Both lists run in parallel: entry i of names and
// of types describes member i.
struct ClassInfo {
  TypeName type;
  std::vector<std::string> names;
  std::vector<MemberType> types;
};

// A member or element as read: a value in place, the id of an object defined elsewhere, or a run
// of nulls (kept as one slot until the graph is built).
struct Slot {
  Value value;
  int32_t ref = 0;        // non-zero: a reference
  std::size_t nulls = 0;  // non-zero: this many nulls in place of the slot
};

// Every member or element but a null in a run takes at least a byte of the file, and a list's
// spare capacity (the runs a formatter writes) is below its count: a graph holds at most this
// many values per byte of its file, plus a few.
constexpr std::size_t kValuesPerByte = 2;
// A 100-byte file may thus build 2 * 100 + 1024 = 1224 values. The fixed part leaves room for
// small files whose lists have spare capacity.
constexpr std::size_t kSpareValues = 1024;
// Text is copied to every member that refers to a string: at most this much per byte of file,
// plus one string of the longest kind.
constexpr std::size_t kTextPerByte = 8;

// An object as parsed, before its references are followed. The kind decides which fields count:
// info for a class, element with primitive or elementType for an array, text for a string.
struct Pending {
  enum class Kind { Class, Array, String };
  Kind kind = Kind::Class;
  std::shared_ptr<const ClassInfo> info;
  ArrayValue::Element element = ArrayValue::Element::Object;
  PrimitiveType primitive = PrimitiveType::Int32;
  TypeName elementType;
  std::vector<Slot> slots;
  std::string text;
};

// Good for one Read, since the position, budgets and tables are not reset. It keeps a view of the
// bytes and a reference to the limits, so both must outlive it.
class StreamReader {
 public:
  StreamReader(std::string_view bytes, const ReadLimits& limits) : in_(bytes), limits_(limits) {}

  ClassValue Read() {
    // The size is checked before the budgets are derived from it, so they are bounded by maxBytes
    // too.
    if (in_.size() > limits_.maxBytes) Refuse("file too large");
    valuesLeft_ = kValuesPerByte * in_.size() + kSpareValues;
    textLeft_ = kTextPerByte * in_.size() + limits_.maxStringBytes;
    if (Byte() != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
      Refuse("not a binary formatter stream: no header record");
    // Only remembered here: the root's record comes later and is looked up after the last record
    // has been read.
    const int32_t rootId = Int32();
    Int32();  // header id, unused
    const int32_t major = Int32(), minor = Int32();
    if (major != 1 || minor != 0) Refuse("unsupported format version");
    // The loop ends at MessageEnd alone. A file that stops sooner runs into Need and is refused as
    // truncated, so no graph is built from part of a stream.
    for (;;) {
      const uint8_t type = Record();
      if (type == static_cast<uint8_t>(RecordType::MessageEnd)) break;
      if (type == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
        Library();
        continue;
      }
      if (IsObjectRecord(type)) {
        ObjectRecord(type, 0);
        continue;
      }
      Unexpected(type, "at the top level");
    }
    // References wait until now because a member may name an object that the stream defines
    // further on.
    std::set<int32_t> path;
    Value root = Resolve(rootId, 0, path);
    if (root.kind != Value::Kind::Class) Refuse("the root is not a class instance");
    // Copies the top instance only; its members keep their objects and arrays alive through shared
    // pointers once the reader's tables are gone.
    return *root.object;
  }

 private:
  // --- bytes -----------------------------------------------------------------------------------

  void Need(std::size_t n) const {
    // The position never passes the end, so this subtraction cannot wrap, while adding n to the
    // position could.
    if (in_.size() - at_ < n) Refuse("truncated file");
  }
  uint8_t Byte() {
    Need(1);
    return static_cast<uint8_t>(in_[at_++]);
  }
  // Puts the lowest byte first whatever the host's byte order: the bytes 2C 01 give 0x2C + (0x01
  // << 8) = 300. Callers pass at most 8 bytes.
  uint64_t Little(int bytes) {
    Need(static_cast<std::size_t>(bytes));
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
      v |= static_cast<uint64_t>(static_cast<uint8_t>(in_[at_++])) << (8 * i);
    return v;
  }
  int32_t Int32() { return static_cast<int32_t>(static_cast<uint32_t>(Little(4))); }

  // The length comes in groups of 7 bits, lowest first, and a set high bit means another byte
  // follows: AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
  std::string String() {
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      // Shifts 0, 7, 14, 21 and 28 cover 32 bits, so a sixth length byte is refused before it
      // could shift too far.
      if (shift > 28) Refuse("bad string length");
      const uint8_t b = Byte();
      length |= static_cast<uint32_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    if (length > limits_.maxStringBytes) Refuse("string too long");
    Need(length);
    std::string s(in_.substr(at_, length));
    at_ += length;
    return s;
  }

  // Reads a count that is then known to lie between 0 and limit, so callers may cast it to an
  // unsigned size.
  int32_t Count(std::size_t limit, const char* what) {
    const int32_t n = Int32();
    if (n < 0) Refuse(std::string("negative ") + what);
    if (static_cast<std::size_t>(n) > limit) Refuse(std::string("too many ") + what);
    return n;
  }

  // Zero has to be refused because a Slot with ref 0 means "not a reference"; such an object would
  // silently read as null.
  int32_t Id() {
    const int32_t id = Int32();
    if (id == 0) Refuse("object id 0");
    return id;
  }

  uint8_t PrimitiveCode() {
    const uint8_t code = Byte();
    if (PrimitiveSize(code) == 0) Refuse("unsupported primitive type " + std::to_string(code));
    return code;
  }

  // Expects a code that PrimitiveCode has accepted. The bytes are read as one unsigned number and
  // then turned into the type's own value.
  Value Primitive(uint8_t code) {
    Value v;
    v.kind = Value::Kind::Primitive;
    v.primitive = static_cast<PrimitiveType>(code);
    const uint64_t raw = Little(PrimitiveSize(code));
    // The narrowing casts bring back the sign: the Int16 bytes FF FF are 65535 in raw and become
    // -1, while UInt16 takes the default branch and stays 65535. A UInt64 above the int64_t range
    // keeps its bits but shows as negative.
    switch (v.primitive) {
      case PrimitiveType::Single:
        v.real = std::bit_cast<float>(static_cast<uint32_t>(raw));
        break;
      case PrimitiveType::Double:
        v.real = std::bit_cast<double>(raw);
        break;
      case PrimitiveType::Boolean:
        v.integer = raw != 0;
        break;
      case PrimitiveType::SByte:
        v.integer = static_cast<int8_t>(raw);
        break;
      case PrimitiveType::Int16:
        v.integer = static_cast<int16_t>(raw);
        break;
      case PrimitiveType::Int32:
        v.integer = static_cast<int32_t>(raw);
        break;
      default:
        v.integer = static_cast<int64_t>(raw);
        break;
    }
    return v;
  }

  // --- records ---------------------------------------------------------------------------------

  uint8_t Record() {
    // Counting here bounds the work for top-level and nested records alike.
    if (++records_ > limits_.maxRecords) Refuse("too many records");
    return Byte();
  }

  // Gives one of three reasons: a known but unsupported type by name, a supported type in the
  // wrong place, or a number the format's list does not have, such as 18.
  [[noreturn]] static void Unexpected(uint8_t type, const char* where) {
    if (const char* name = RecordName(type))
      Refuse(std::string("unsupported record type ") + std::to_string(type) + " (" + name + ")");
    if (type <= static_cast<uint8_t>(RecordType::ArraySingleString))
      Refuse("unexpected record type " + std::to_string(type) + " " + where);
    Refuse("unknown record type " + std::to_string(type));
  }

  // Must list the types that ObjectRecord has a case for: one missing here is refused before it
  // gets there.
  static bool IsObjectRecord(uint8_t type) {
    switch (static_cast<RecordType>(type)) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::BinaryObjectString:
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
        return true;
      default:
        return false;
    }
  }

  void Library() {
    const int32_t id = Id();
    std::string name = String();
    if (!libraries_.emplace(id, std::move(name)).second) Refuse("library id used twice");
  }

  const std::string& LibraryName(int32_t id) const {
    auto it = libraries_.find(id);
    if (it == libraries_.end()) Refuse("reference to an unknown library");
    return it->second;
  }

  // Objects enter the table once their contents have been read, so one written in place is stored
  // before the object around it. The insert itself detects a repeated id.
  Pending& Define(int32_t id, Pending p) {
    auto [it, fresh] = objects_.emplace(id, std::move(p));
    if (!fresh) Refuse("object id used twice");
    return it->second;
  }

  // A type as a member list or an array gives it: its code, then what that code needs.
  MemberType TypeInfo(uint8_t code) {
    switch (static_cast<BinaryType>(code)) {
      case BinaryType::Primitive:
        return MemberType::Of(static_cast<PrimitiveType>(PrimitiveCode()));
      case BinaryType::PrimitiveArray:
        return MemberType::OfPrimitiveArray(static_cast<PrimitiveType>(PrimitiveCode()));
      case BinaryType::String:
        return MemberType::OfString();
      case BinaryType::Object:
        return {};
      case BinaryType::ObjectArray:
        return {MemberType::Kind::ObjectArray, {}, {}};
      case BinaryType::StringArray:
        return {MemberType::Kind::StringArray, {}, {}};
      case BinaryType::SystemClass:
        return MemberType::OfClass({String(), ""});
      case BinaryType::Class: {
        std::string name = String();
        // The library's record must already have been read, since LibraryName refuses an id it
        // does not know yet.
        return MemberType::OfClass({std::move(name), LibraryName(Int32())});
      }
    }
    Refuse("unknown member type " + std::to_string(code));
  }

  // Reads an object record whose type byte has been read; answers its id.
  int32_t ObjectRecord(uint8_t type, int depth) {
    // Nested objects come back here through ValueRecord with depth + 1, so this test bounds the
    // recursion and with it the stack.
    if (depth > limits_.maxDepth) Refuse("objects nested too deeply");
    switch (static_cast<RecordType>(type)) {
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::SystemClassWithMembersAndTypes:
        return ClassWithTypes(
            type == static_cast<uint8_t>(RecordType::SystemClassWithMembersAndTypes), depth);
      case RecordType::ClassWithId: {
        const int32_t id = Id();
        // This record carries no layout, only its own id and that of an earlier instance whose
        // names and types it reuses.
        auto it = shapes_.find(Int32());
        if (it == shapes_.end()) Refuse("ClassWithId names no earlier class");
        return ClassMembers(id, it->second, depth);
      }
      case RecordType::BinaryObjectString: {
        const int32_t id = Id();
        Pending p;
        p.kind = Pending::Kind::String;
        p.text = String();
        Define(id, std::move(p));
        return id;
      }
      case RecordType::ArraySinglePrimitive: {
        const int32_t id = Id();
        const int32_t length = Count(limits_.maxArrayLength, "array items");
        Pending p;
        p.kind = Pending::Kind::Array;
        p.element = ArrayValue::Element::Primitive;
        const uint8_t code = PrimitiveCode();
        p.primitive = static_cast<PrimitiveType>(code);
        // Checked before memory is reserved: a length of 65536 Doubles needs 524288 bytes still in
        // the file, so a short file cannot cause a large allocation.
        Need(static_cast<std::size_t>(length) * static_cast<std::size_t>(PrimitiveSize(code)));
        p.slots.reserve(static_cast<std::size_t>(length));
        for (int32_t i = 0; i < length; ++i) p.slots.push_back({Primitive(code), 0});
        Define(id, std::move(p));
        return id;
      }
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: {
        const int32_t id = Id();
        const int32_t length = Count(limits_.maxArrayLength, "array items");
        Pending p;
        p.kind = Pending::Kind::Array;
        p.element = type == static_cast<uint8_t>(RecordType::ArraySingleString)
                        ? ArrayValue::Element::String
                        : ArrayValue::Element::Object;
        Elements(p, length, depth);
        Define(id, std::move(p));
        return id;
      }
      case RecordType::BinaryArray:
        return BinaryArray(depth);
      default:
        Unexpected(type, "where an object was expected");
    }
  }

  int32_t ClassWithTypes(bool system, int depth) {
    const int32_t id = Id();
    auto info = std::make_shared<ClassInfo>();
    info->type.name = String();
    const int32_t count = Count(limits_.maxMembers, "members");
    for (int32_t i = 0; i < count; ++i) info->names.push_back(String());
    std::vector<uint8_t> codes;
    for (int32_t i = 0; i < count; ++i) codes.push_back(Byte());
    // The stream lists the codes of all members first and then the details of each, so the details
    // need a second loop.
    for (uint8_t code : codes) info->types.push_back(TypeInfo(code));
    if (!system) info->type.library = LibraryName(Int32());
    // Stored before the members are read, because a member written in place may already reuse this
    // layout, as the next node of a linked list does. A repeated id overwrites the entry here but
    // is refused by Define.
    shapes_[id] = info;
    return ClassMembers(id, std::move(info), depth);
  }

  // Primitive members stand in the stream as bare bytes, the others as records. Each member adds
  // exactly one slot, which lets Resolve match values to names by index. Taking info by value
  // keeps the layout alive if its table entry is replaced meanwhile.
  int32_t ClassMembers(int32_t id, std::shared_ptr<const ClassInfo> info, int depth) {
    Pending p;
    p.kind = Pending::Kind::Class;
    for (const MemberType& t : info->types) {
      if (t.kind == MemberType::Kind::Primitive)
        p.slots.push_back({Primitive(static_cast<uint8_t>(t.primitive)), 0});
      else
        p.slots.push_back(ValueRecord(depth));
    }
    p.info = std::move(info);
    Define(id, std::move(p));
    return id;
  }

  int32_t BinaryArray(int depth) {
    const int32_t id = Id();
    if (Byte() != kSingleArray) Refuse("unsupported array shape");
    if (Int32() != 1) Refuse("unsupported array rank");
    const int32_t length = Count(limits_.maxArrayLength, "array items");
    const MemberType t = TypeInfo(Byte());
    Pending p;
    p.kind = Pending::Kind::Array;
    switch (t.kind) {
      case MemberType::Kind::Primitive: {
        p.element = ArrayValue::Element::Primitive;
        p.primitive = t.primitive;
        const auto code = static_cast<uint8_t>(t.primitive);
        // The same check as for ArraySinglePrimitive: the whole array must be in the file before
        // its slots are built.
        Need(static_cast<std::size_t>(length) * static_cast<std::size_t>(PrimitiveSize(code)));
        for (int32_t i = 0; i < length; ++i) p.slots.push_back({Primitive(code), 0});
        Define(id, std::move(p));
        return id;
      }
      case MemberType::Kind::String:
        p.element = ArrayValue::Element::String;
        break;
      case MemberType::Kind::Class:
        p.element = ArrayValue::Element::Class;
        p.elementType = t.type;
        break;
      // Elements that are themselves arrays land here too; each element's own record tells what it
      // is.
      default:
        p.element = ArrayValue::Element::Object;
        break;
    }
    Elements(p, length, depth);
    Define(id, std::move(p));
    return id;
  }

  // The elements of an array of references, where runs of nulls may be written as one record.
  void Elements(Pending& p, int32_t length, int depth) {
    // Counts elements, not slots: for length 5, a string, a run of three nulls and a reference
    // take it to 1, 4 and 5 with only three slots stored.
    std::size_t filled = 0;
    while (filled < static_cast<std::size_t>(length)) {
      const std::size_t left = static_cast<std::size_t>(length) - filled;
      const std::size_t mark = at_;
      const uint8_t type = Record();
      std::size_t nulls = 0;
      if (type == static_cast<uint8_t>(RecordType::ObjectNullMultiple256)) {
        nulls = Byte();
      } else if (type == static_cast<uint8_t>(RecordType::ObjectNullMultiple)) {
        nulls = static_cast<std::size_t>(Count(limits_.maxArrayLength, "nulls"));
      } else {
        // Not a run, so the type byte is given back for ValueRecord to read, and the record count
        // with it, or the record would count twice.
        at_ = mark;
        --records_;
        p.slots.push_back(ValueRecord(depth));
        ++filled;
        continue;
      }
      // An empty run would add a slot that stands for one value, because nulls 0 marks an ordinary
      // slot; a run longer than what is left would overfill the array.
      if (nulls == 0 || nulls > left) Refuse("null run beyond the array's end");
      p.slots.push_back({Value::Null(), 0, nulls});
      filled += nulls;
    }
  }

  // Takes values and text off what the file's size allows the graph.
  void Spend(std::size_t values, std::size_t text) {
    // Comparing with what is left before subtracting keeps the unsigned budgets from wrapping.
    if (values > valuesLeft_ || text > textLeft_) Refuse("more values than the file's size holds");
    valuesLeft_ -= values;
    textLeft_ -= text;
  }

  // A member or element that is not a plain primitive: null, a reference, a primitive with its
  // type, or an object written in place (maybe after its library).
  Slot ValueRecord(int depth) {
    for (;;) {
      const uint8_t type = Record();
      switch (static_cast<RecordType>(type)) {
        case RecordType::ObjectNull:
          return {};
        case RecordType::MemberReference:
          return {Value::Null(), Id()};
        case RecordType::MemberPrimitiveTyped:
          return {Primitive(PrimitiveCode()), 0};
        case RecordType::BinaryLibrary:
          // A library record may stand before the object that needs it; it fills no slot, so the
          // loop goes on to the value itself.
          Library();
          continue;
        default:
          if (!IsObjectRecord(type)) Unexpected(type, "in a member or element");
          // The object goes into the table and the slot keeps its id, so Resolve treats objects in
          // place and objects referred to alike.
          return {Value::Null(), ObjectRecord(type, depth + 1)};
      }
    }
  }

  // --- the graph -------------------------------------------------------------------------------

  Value Resolve(int32_t id, int depth, std::set<int32_t>& path) {
    // Separate from the parser's depth test: objects that all stand at the top level can still
    // form a long chain of references.
    if (depth > limits_.maxDepth) Refuse("objects nested too deeply");
    if (auto done = resolved_.find(id); done != resolved_.end()) {
      // The copy shares its object or array with the first one, but a string's text is duplicated
      // and has to be paid for again.
      Spend(0, done->second.text.size());
      return done->second;
    }
    // The path holds only the objects still being built above this one. A to B to A is refused,
    // while two members that name the same finished object are answered from resolved_ above.
    if (path.count(id)) Refuse("reference cycle");
    auto it = objects_.find(id);
    if (it == objects_.end()) Refuse("reference to a missing object");
    const Pending& p = it->second;
    path.insert(id);
    std::size_t count = 0, text = p.text.size() + p.elementType.name.size();
    for (const Slot& s : p.slots) count += s.nulls ? s.nulls : 1;
    // A class instance gets its own copy of its class's names.
    if (p.info) {
      text += p.info->type.name.size() + p.info->type.library.size();
      for (const std::string& name : p.info->names) text += name.size();
      for (const MemberType& t : p.info->types) text += t.type.name.size() + t.type.library.size();
    }
    // Paid before the reserve below, so a run of 65536 nulls in a 100-byte file fails against its
    // 1224 values without taking the memory.
    Spend(count, text);
    std::vector<Value> values;
    values.reserve(count);
    for (const Slot& s : p.slots) {
      if (s.nulls)
        values.resize(values.size() + s.nulls);
      else
        values.push_back(s.ref ? Resolve(s.ref, depth + 1, path) : s.value);
    }
    path.erase(id);
    Value v;
    switch (p.kind) {
      case Pending::Kind::String:
        v = Value::String(p.text);
        break;
      case Pending::Kind::Class: {
        auto c = std::make_shared<ClassValue>();
        c->type = p.info->type;
        for (std::size_t i = 0; i < values.size(); ++i)
          c->members.push_back({p.info->names[i], p.info->types[i], std::move(values[i])});
        v = Value::Of(std::move(c));
        break;
      }
      case Pending::Kind::Array: {
        auto a = std::make_shared<ArrayValue>();
        a->element = p.element;
        a->primitive = p.primitive;
        a->elementType = p.elementType;
        a->items = std::move(values);
        v = Value::Of(std::move(a));
        break;
      }
    }
    // Stored only when complete, so a later reference cannot pick up a half-built object.
    resolved_[id] = v;
    return v;
  }

  std::string_view in_;
  const ReadLimits& limits_;
  std::size_t at_ = 0;
  std::size_t records_ = 0;
  std::size_t valuesLeft_ = 0, textLeft_ = 0;  // what the graph may still take
  std::map<int32_t, std::string> libraries_;
  std::map<int32_t, std::shared_ptr<const ClassInfo>> shapes_;
  std::map<int32_t, Pending> objects_;
  std::map<int32_t, Value> resolved_;
};

}  // namespace

// Exactly one part of the result is filled: the root with an empty error, or no root with a
// reason. Running out of memory is reported in the same way as a refusal.
ReadResult NrbfReader::Read(std::string_view bytes, const ReadLimits& limits) {
  try {
    return {StreamReader(bytes, limits).Read(), ""};
  } catch (const Refused& r) {
    return {std::nullopt, r.why};
  } catch (const std::bad_alloc&) {
    return {std::nullopt, "out of memory"};
  }
}

}  // namespace platform::nrbf
