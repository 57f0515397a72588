/*
 * Runs the daily wheel from button press to booked prize. StartSpin asks the server under a key,
 * SpinAnswered stores the day and the drawn outcome, Update slows the wheel and sets it on the
 * drawn sector, and IdentifyPrize reads the sector back from the wheel's angle and passes the
 * result to the hub. The device's saved date and the server's spin record are checked separately,
 * and either one can rule out a spin. The outcome must be stored before the wheel starts, because
 * both the landing and the booking read it.
 */
#include "engagement/Spinner.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

#include "engagement/SpinPrizes.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "hub/Mainish.h"
#include "platform/BookingKey.h"
#include "platform/LocalClock.h"
#include "platform/PreferencesStore.h"
#include "platform/System.h"
#include "platform/net/RemoteClient.h"
#include "platform/net/RemoteData.h"
#include "records/Player.h"
#include "records/TextParts.h"

namespace engagement {
namespace {

bool ReadInt(const std::string& text, int& out) {
  // The whole text must be consumed, so "12x" and an empty text both fail, as does a number too
  // large for int.
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

/// A "yyyy-MM-dd" date with a real month and day.
bool IsDate(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  int y = 0, m = 0, d = 0;
  return ReadInt(text.substr(0, 4), y) && ReadInt(text.substr(5, 2), m) &&
         ReadInt(text.substr(8, 2), d) && y >= 1 && m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

}  // namespace

bool Spinner::SpunOn(const std::string& dmodel, const std::string& today) {
  const std::vector<std::string_view> parts = records::Split(dmodel, '/');
  if (parts.size() < 4) return false;
  int flag = 0;
  // The fourth part holds date and time; cutting at the first space leaves the date, and a part
  // without a space is taken whole.
  const std::string date(parts[3].substr(0, parts[3].find(' ')));
  if (!ReadInt(std::string(parts[2]), flag) || !IsDate(date)) return false;
  // Plain text comparison works because IsDate has fixed the width. A record dated 2024-05-02
  // still blocks 2024-05-01, whatever its flag, so setting the clock back frees no spin.
  return (flag == 1 && date == today) || date > today;
}

void Spinner::OnEnable() {
  records::Player filter;
  filter.user_id = platform::Remote().CurrentUserId();
  engine::Ref<Spinner> self(this);
  platform::Remote().ReadRows<records::Player>(filter, [self](std::vector<records::Player> rows) {
    // The answer may arrive after the wheel is gone, so self is tested before any use.
    if (!self || rows.empty()) return;
    const std::string today = platform::LocalClock::TodayText();
    if (SpunOn(rows.front().dmodel, today)) {
      engine::Debug::Log("already spined today");
      // Clearing the preferences must not give a second spin on the same day.
      self->serverSpinDay_ = today;
      if (self->Todaydone) self->Todaydone->SetActive(true);
    } else {
      engine::Debug::Log("can spin");
    }
  });
}

void Spinner::Start() {
  if (platform::PlayerPrefs::HasKey(LastSpinDateKey)) {
    std::string saved = platform::PlayerPrefs::GetString(LastSpinDateKey);
    // An unreadable text must not be kept: one starting with a letter would compare later than
    // every date and block the wheel for good.
    lastSpinDate = IsDate(saved) ? saved : kNoSpinDate;
  } else {
    lastSpinDate = kNoSpinDate;
  }
}

void Spinner::Update() {
  if (!isSpinning || !wheel) return;
  const float dt = engine::Time::deltaTime();
  wheel->transform().Rotate({0, 0, currentSpinSpeed * dt});
  // Each frame removes the fraction dt of the speed, so it decays towards zero; the clamp keeps a
  // frame longer than a second from reversing it.
  currentSpinSpeed += (0 - currentSpinSpeed) * std::clamp(dt, 0.0f, 1.0f);
  if (currentSpinSpeed < 0.1f) {
    isSpinning = false;
    // The wheel rests on the sector the server drew.
    if (drawn_) {
      const int sectors = numberOfPrizes > 0 ? numberOfPrizes : 1;
      // For sector 3 of 12 the centre is 165, so the wheel is set to -75, which is 285;
      // SectorForAngle finds band 9 there and returns 12 - 9 = 3.
      wheel->transform().localRotation = engine::Quaternion::Euler(
          0, 0, 90.0f - SectorCentreDegrees(drawn_->sector % sectors, sectors));
    }
    IdentifyPrize();
  }
}

bool Spinner::CanSpin() const {
  const std::string today = platform::LocalClock::TodayText();
  return today > lastSpinDate && serverSpinDay_ != today;
}

bool Spinner::UsedToday(const std::string& dmodel) {
  const std::string today = platform::LocalClock::TodayText();
  const std::string saved = platform::PlayerPrefs::HasKey(LastSpinDateKey)
                                ? platform::PlayerPrefs::GetString(LastSpinDateKey)
                                : std::string();
  return (IsDate(saved) && saved >= today) || SpunOn(dmodel, today);
}

std::string Spinner::TimeToNextSpin() {
  const std::string now = platform::LocalClock::NowText();  // yyyy-MM-dd HH:mm:ss
  const int hours = std::stoi(now.substr(11, 2)), minutes = std::stoi(now.substr(14, 2));
  // At 18:55 this leaves 1440 - 1135 = 305 minutes, shown as "5:05".
  const int left = 24 * 60 - (hours * 60 + minutes);
  const int m = left % 60;
  return std::to_string(left / 60) + ":" + (m < 10 ? "0" : "") + std::to_string(m);
}

void Spinner::StartSpin() {
  if (isSpinning || spinAsked_) return;  // one spin per answer: a press meanwhile is nothing
  if (CanSpin()) {
    if (spinKey_.empty()) spinKey_ = platform::NewBookingKey();
    // Set before the call, so an answer delivered during the call is not overwritten afterwards.
    spinAsked_ = true;
    engine::Ref<Spinner> self(this);
    platform::Remote().Spin(
        spinKey_, [self](records::BookingAnswer answer, const records::SpinOutcome& spin) {
          if (self) self->SpinAnswered(answer, spin);
        });
    return;
  }
  if (Todaydone) Todaydone->SetActive(true);
  engine::Debug::Log("شما امروز چرخش خود را انجام دادهاید. لطفاً فردا دوباره امتحان کنید.");
}

void Spinner::SpinAnswered(records::BookingAnswer answer, const records::SpinOutcome& spin) {
  spinAsked_ = false;
  if (answer == records::BookingAnswer::Failed) {
    engine::Debug::Log("Spin failed!");  // the key stays: the next press asks for this spin
    return;
  }
  spinKey_.clear();
  const std::string today = platform::LocalClock::TodayText();
  // The day is saved before the wheel turns, so closing the app mid-spin does not bring the spin
  // back.
  lastSpinDate = today;
  platform::PlayerPrefs::SetString(LastSpinDateKey, lastSpinDate);
  platform::PlayerPrefs::Save();
  if (answer == records::BookingAnswer::Refused) {
    serverSpinDay_ = today;
    if (Todaydone) Todaydone->SetActive(true);
    engine::Debug::Log("already spined today");
    return;
  }
  drawn_ = spin;
  SpinWheel();
}

void Spinner::SpinWheel() {
  isSpinning = true;
  currentSpinSpeed = engine::Random::Range(20000.0f, maxSpinSpeed);
}

void Spinner::IdentifyPrize() {
  // Must match the sector count used in Update, or the angle reads back as another sector.
  const int sectors = numberOfPrizes > 0 ? numberOfPrizes : 1;
  const float z = wheel ? wheel->transform().eulerAngles().z : 0;
  const int sector = SectorForAngle(z, sectors);
  hub::Mainish* hub = hub::Mainish::instance;
  const std::string now = platform::LocalClock::NowText();
  const SpinPrize prize =
      sector < static_cast<int>(kSpinPrizes.size()) ? kSpinPrizes[sector] : SpinPrize{};
  if (prize.kind == SpinPrize::Kind::Nothing) {
    if (sorry) sorry->SetActive(true);
  } else {
    if (hub) {
      if (prize.kind == SpinPrize::Kind::Diamond) {
        hub->ingamediamond += prize.amount;
      } else {
        hub->ingamegold += prize.amount;
        hub->ingametotalGwin += prize.amount;
      }
      hub->ingamecheck = prize.auditCode + now;
    }
    if (cong) cong->SetActive(true);
  }
  engine::Debug::Log("PRIZE" + std::to_string(sector + 1));
  if (!hub) {
    engine::Debug::LogWarning("No signed-in hub: the spin cannot be booked.");
    return;
  }
  // Sector 3 gives "model/3/1/2024-05-02 10:00:00", the layout SpunOn splits; the sector counts
  // from 0 here, but from 1 in the log.
  hub->dmodelinfo = platform::System::DeviceModel() + "/" + std::to_string(sector) + "/1/" + now;
  if (drawn_) hub->TakeMoney(drawn_->player);  // what the server booked for this spin
  drawn_.reset();
  // Comes last, once the record and the balances are set on the hub.
  hub->Updateserver();
}

}  // namespace engagement
