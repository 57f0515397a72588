#pragma once
// The shop file's format: one List<Item> in the .NET binary formatter's stream format
// (MS-NRBF), each Item a class with the members ItemPrice (int32), IsBough and IsSelected
// (bool), as a standard BinaryFormatter with such an Item class writes and reads it.

#include <string>
#include <vector>

#include "store/Item.h"

namespace store::ShopFile {

/// The assembly the Item class is declared in.
inline constexpr const char* kItemLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

/// The stream of the list.
std::string Write(const std::vector<Item>& items);
/// The list of a stream; false with the reason when the bytes are not such a list.
bool Read(const std::string& bytes, std::vector<Item>& items, std::string& error);

}  // namespace store::ShopFile
