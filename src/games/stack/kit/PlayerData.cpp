/*
 * Turns the save record into a binary formatter stream and back. Writing builds a class value
 * member by member and hands it to NrbfWriter; reading lets NrbfReader parse the bytes, then
 * checks the class name and the type of each member before it takes any value. Member names and
 * primitive types are spelled out on both sides and must stay in step, or records written here no
 * longer load.
 */
#include "games/stack/kit/PlayerData.h"

#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace stack {
namespace {

namespace nrbf = platform::nrbf;
using nrbf::MemberType;
using nrbf::PrimitiveType;
using nrbf::Value;

// The game's own classes live in the game's main assembly.
const char* const kLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

nrbf::TypeName IntListType() {
  return {nrbf::CoreListTypeName("System.Int32"), ""};
}

// Answers null both for an absent member and for one of another primitive type, so one test in the
// caller covers both. The pointer reaches into c and is good only while c lives.
const Value* Typed(const nrbf::ClassValue& c, const char* name, PrimitiveType t) {
  const nrbf::Member* m = c.Find(name);
  return m && m->value.isPrimitive(t) ? &m->value : nullptr;
}

}  // namespace

std::string PlayerData::Serialize() const {
  nrbf::ClassValue c;
  c.type = {"PlayerData", kLibrary};
  auto items = std::make_shared<nrbf::ArrayValue>();
  items->element = nrbf::ArrayValue::Element::Primitive;
  items->primitive = PrimitiveType::Int32;
  for (int32_t id : unlockedSkinItems) items->items.push_back(Value::Int32(id));
  c.members = {
      {"score", MemberType::Of(PrimitiveType::Int32), Value::Int32(score)},
      {"highScore", MemberType::Of(PrimitiveType::Int32), Value::Int32(highScore)},
      {"cash", MemberType::Of(PrimitiveType::Single), Value::Single(cash)},
      {"unlockedSkinItems", MemberType::OfClass(IntListType()),
       nrbf::MakeList(IntListType(), MemberType::OfPrimitiveArray(PrimitiveType::Int32), items)},
      {"selectedSkinID", MemberType::Of(PrimitiveType::Int32), Value::Int32(selectedSkinID)},
      {"soundSetting", MemberType::Of(PrimitiveType::Boolean), Value::Bool(soundSetting)},
  };
  return nrbf::NrbfWriter::Write(c);
}

bool PlayerData::Deserialize(const std::string& bytes, PlayerData& out, std::string& error) {
  nrbf::ReadResult r = nrbf::NrbfReader::Read(bytes);
  if (!r.root) {
    error = r.error;
    return false;
  }
  const nrbf::ClassValue& c = *r.root;
  if (c.type.name != "PlayerData") {
    error = "the file holds a " + c.type.name + ", not a PlayerData";
    return false;
  }
  const Value* sc = Typed(c, "score", PrimitiveType::Int32);
  const Value* hi = Typed(c, "highScore", PrimitiveType::Int32);
  const Value* ca = Typed(c, "cash", PrimitiveType::Single);
  const Value* sel = Typed(c, "selectedSkinID", PrimitiveType::Int32);
  const Value* snd = Typed(c, "soundSetting", PrimitiveType::Boolean);
  const nrbf::Member* list = c.Find("unlockedSkinItems");
  if (!sc || !hi || !ca || !sel || !snd || !list) {
    error = "a member of PlayerData is missing or of another type";
    return false;
  }
  // Filled apart from out, so a bad list element halfway through leaves the caller's record
  // untouched.
  PlayerData d;
  // A null list is accepted and reads as no unlocked skins; only an absent member was refused
  // above.
  if (list->value.kind != Value::Kind::Null) {
    auto items = nrbf::ListItems(list->value);
    if (!items) {
      error = "unlockedSkinItems is not a list";
      return false;
    }
    for (const Value& v : *items) {
      if (!v.isPrimitive(PrimitiveType::Int32)) {
        error = "unlockedSkinItems holds something other than int32";
        return false;
      }
      d.unlockedSkinItems.push_back(static_cast<int32_t>(v.integer));
    }
  }
  // The casts to int32_t lose nothing, because Typed has already made sure that these values are
  // Int32.
  d.score = static_cast<int32_t>(sc->integer);
  d.highScore = static_cast<int32_t>(hi->integer);
  d.cash = static_cast<float>(ca->real);
  d.selectedSkinID = static_cast<int32_t>(sel->integer);
  d.soundSetting = snd->integer != 0;
  out = std::move(d);
  return true;
}

}  // namespace stack
