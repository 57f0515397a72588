#pragma once
// The JSON mapping of the record types: an object with one member per field, named as the field;
// numbers as JSON integers, texts as JSON strings.

#include <string>
#include <string_view>

#include "records/Gamesit.h"
#include "records/Leaderboard.h"
#include "records/Player.h"
#include "records/Purchase.h"
#include "records/Sessionid.h"
#include "records/Users.h"
#include "records/Withdraw.h"

namespace records {

/// The record as a JSON object text, fields in record order.
std::string ToJson(const Player& r);
std::string ToJson(const Gamesit& r);
std::string ToJson(const Purchase& r);
std::string ToJson(const Withdraw& r);
std::string ToJson(const Sessionid& r);
std::string ToJson(const Leaderboard& r);
std::string ToJson(const Users& r);

/// Reads a JSON object into the record: absent fields keep their value; false (record unspecified)
/// when the text is not an object, a field has the wrong type or a number is not an int32.
bool FromJson(std::string_view text, Player& out);
bool FromJson(std::string_view text, Gamesit& out);
bool FromJson(std::string_view text, Purchase& out);
bool FromJson(std::string_view text, Withdraw& out);
bool FromJson(std::string_view text, Sessionid& out);
bool FromJson(std::string_view text, Leaderboard& out);
bool FromJson(std::string_view text, Users& out);

}  // namespace records
