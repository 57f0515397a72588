/*
 * Builds the daily wheel's scene: a camera, the wheel with its prize icons, a fixed hub and
 * pointer, and a canvas with buttons and notices. The Spinner component on the wheel ties them
 * together: it supplies the sector count for the drawing, starts the spin when the button is
 * pressed, and holds the result notices. SpinButtonLook serves other buttons as well, since it
 * takes the test and the captions from its caller.
 */
#include <cmath>
#include <functional>
#include <string>

#include "engagement/SpinPrizes.h"
#include "engagement/Spinner.h"
#include "engine/Camera.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "records/SceneNames.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiKit.h"
#include "scenes/WorldKit.h"
#include "ui/EveryFrame.h"
#include "ui/Texts.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// On a 9:16 screen this gives a half-width of 4.5, just enough for the wheel's radius of 4.2.
constexpr float kViewHalfHeight = 8;  // world units from the screen's middle to its top
constexpr float kWheelRadius = 4.2f;
constexpr Vector3 kWheelAt{0, 0.8f, 0};

/// A sprite on an object of its own at a local position.
GameObject* SpriteObject(const std::string& name, GameObject* parent, Vector3 at, Vector2 size,
                         const std::string& picture, int order) {
  GameObject* o = Place(name, "Untagged", at, parent);
  Sprite(o, picture, size, order);
  return o;
}

/// The prizes drawn on the wheel, one icon per unit of the prize along the sector's middle line,
/// from the same table that pays them, so what the pointer shows is what is booked.
void DrawPrizes(GameObject* wheel, int sectors) {
  // Stops at the shorter of the two counts, so surplus sectors stay without an icon and the table
  // is never read past its end.
  for (int s = 0; s < sectors && s < static_cast<int>(engagement::kSpinPrizes.size()); ++s) {
    const engagement::SpinPrize& p = engagement::kSpinPrizes[s];
    // Degrees become radians for cos and sin; 0 degrees points along the wheel's own x axis.
    const float a = engagement::SectorCentreDegrees(s, sectors) * 3.14159265f / 180.0f;
    const Vector3 dir{std::cos(a), std::sin(a), 0};
    const std::string name = "Sector" + std::to_string(s);
    if (p.kind == engagement::SpinPrize::Kind::Nothing) {
      SpriteObject(name, wheel, dir * (kWheelRadius * 0.62f), {0.8f, 0.8f}, "Spin/none", 2);
      continue;
    }
    const std::string icon = p.kind == engagement::SpinPrize::Kind::Gold ? "UI/coin" : "UI/diamond";
    // Icons run inwards from r = 4.2 * 0.88 - 0.45 = 3.246. Three units end at 1.846; five, packed
    // closer, end at 1.246. A sixth would reach 0.746 and run into the hub, whose half-width is
    // 0.55.
    const float step = p.amount > 3 ? 0.5f : 0.7f;
    for (int i = 0; i < p.amount; ++i) {
      const float r = kWheelRadius * 0.88f - 0.45f - step * static_cast<float>(i);
      SpriteObject(name + "/" + std::to_string(i), wheel, dir * r, {0.62f, 0.62f}, icon, 2);
    }
  }
}

}  // namespace

void SpinButtonLook(GameObject* button, std::function<bool()> used, std::string readyCaption,
                    std::string usedCaption) {
  auto* look = button->AddComponent<::ui::EveryFrame>();
  // The image and the text are looked up once and kept, so the button needs both before this call.
  // The ready caption is shown as it is and must come already translated, while the used one goes
  // through Say on each step, with the remaining time, and must be passed untranslated.
  look->step = [used = std::move(used), ready = std::move(readyCaption),
                usedText = std::move(usedCaption), face = button->GetComponent<engine::Image>(),
                caption = button->FindChild("Text")->GetComponent<engine::Text>()] {
    const bool isUsed = used();
    face->color = isUsed ? ui::colors::kRaised : ui::colors::kPrimary;
    caption->color = isUsed ? ui::colors::kTextMuted : ui::colors::kTextOnBright;
    caption->text = isUsed ? ::ui::Say(usedText, engagement::Spinner::TimeToNextSpin()) : ready;
  };
}

void BuildSpinscene() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().localPosition = {0, 0, -10};
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->orthographicSize = kViewHalfHeight;
  camera->backgroundColor = {0.12f, 0.1f, 0.22f, 1};

  // Sorting orders stack the picture: wheel 1, prizes 2, hub 3, pointer 4. The prizes are children
  // of the wheel and turn with it; hub and pointer have no parent and stay still.
  GameObject* wheel = SpriteObject("Wheel", nullptr, kWheelAt, {2 * kWheelRadius, 2 * kWheelRadius},
                                   "Spin/wheel", 1);
  auto* spinner = wheel->AddComponent<engagement::Spinner>();
  spinner->wheel = wheel;
  // Needs the Spinner in place, as the sector count comes from it.
  DrawPrizes(wheel, spinner->numberOfPrizes);
  SpriteObject("Hub", nullptr, kWheelAt, {1.1f, 1.1f}, "UI/coin", 3);
  SpriteObject("Pointer", nullptr, kWheelAt + Vector3{0, kWheelRadius + 0.2f, 0}, {0.9f, 1.1f},
               "Spin/pointer", 4);

  GameObject* canvas = GameObject::CreateUI("Canvas", nullptr, {0, 0}, {1080, 1920});
  canvas->AddComponent<engine::Canvas>();
  Label("Title", canvas, {0, 820}, {900, 140}, ::ui::Say("Daily spin"), 72, engine::Color::white());
  // The spin button; once today's spin is used it looks used and says when the next one comes
  // (pressed, it says the spin is used).
  GameObject* spin = MakeButton("Spin", canvas, {0, -640}, {760, 140}, ::ui::Say("Spin"),
                                [spinner] { spinner->StartSpin(); });
  // While the wheel turns the button keeps its bright look, even if the spin already counts as
  // used; the countdown appears only after it stops.
  SpinButtonLook(
      spin, [spinner] { return !spinner->isSpinning && !spinner->CanSpin(); }, ::ui::Say("Spin"),
      "Used today. Next spin in {}");
  MakeButton("Back", canvas, {0, -820}, {360, 120}, ::ui::Say("Back"),
             [] { engine::SceneManager::LoadScene(records::scene::kMainscen); });
  spinner->cong = ui::Notice("cong", canvas, ::ui::Say("You won a prize!"));
  spinner->sorry =
      ui::Notice("sorry", canvas, ::ui::Say("No prize this time. Try again tomorrow."));
  spinner->Todaydone = ui::Notice(
      "Todaydone", canvas, ::ui::Say("Today's spin is used. Come back tomorrow for another."));
}

}  // namespace scenes
