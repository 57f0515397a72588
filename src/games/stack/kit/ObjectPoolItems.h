#pragma once
// The pool items the stack game asks for, by position and by name.

namespace stack {

enum class ObjectPoolItems { Block = 0, leftoverBlock = 1, Perfectfx = 2 };

/// The item's name as the pool's entries spell it.
inline const char* NameOf(ObjectPoolItems item) {
  switch (item) {
    case ObjectPoolItems::Block:
      return "Block";
    case ObjectPoolItems::leftoverBlock:
      return "leftoverBlock";
    case ObjectPoolItems::Perfectfx:
      return "Perfectfx";
  }
  return "";
}

}  // namespace stack
