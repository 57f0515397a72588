/*
 * Builds two small scenes in code and registers them with the scene manager under the names the
 * tests load. Widgets report through callbacks that write into one Tally on the canvas, while a
 * PointerLog in each scene copies the engine's pointer state every time it is updated. A test
 * drives the window and then reads those components. Places, sizes and colours here are repeated
 * as expected values in the render and world tests, so both sides have to change together.
 */
#include "desktop/TestScenes.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/Widgets.h"

namespace desktop_test {
namespace {

using engine::Color;
using engine::GameObject;

// Returns the image rather than its object, so a caller can set one more property in the same
// statement, as Bar does with fillAmount and Glass with raycastTarget.
engine::Image* Picture(GameObject* parent, const char* name, engine::Vector2 at,
                       engine::Vector2 size, Color c, const char* sprite = "") {
  auto* image = GameObject::CreateUI(name, parent, at, size)->AddComponent<engine::Image>();
  image->color = c;
  image->sprite = sprite;
  return image;
}

engine::Button* CountedButton(GameObject* canvas, Tally* tally, const char* name,
                              engine::Vector2 at, engine::Vector2 size, Color c) {
  GameObject* o = Picture(canvas, name, at, size, c)->gameObject();
  auto* b = o->AddComponent<engine::Button>();
  std::string key = name;
  // The callback owns a copy of the name but holds the Tally by plain pointer, so the Tally must
  // live as long as the button. The first click creates the entry at zero before adding one; a
  // button never clicked has no entry.
  b->onClick.AddListener([tally, key] { ++tally->clicks[key]; });
  return b;
}

void BuildWidgets() {
  // Made first, drawn last: an overlay layer.
  GameObject* overlay = GameObject::CreateUI("Overlay", nullptr, {0, 0}, {1080, 1920});
  overlay->AddComponent<engine::Canvas>()->sortingOrder = 10;
  // Lies within Panel's area, 310 to 390 across against -400 to 400, so the pixel there shows
  // whether the sorting order won over the order of creation.
  Picture(overlay, "Badge", {350, 700}, {80, 80}, {0.8f, 0.2f, 0.6f, 1});
  GameObject* canvas = GameObject::CreateUI("Canvas", nullptr, {0, 0}, {1080, 1920});
  // Added before the widgets, because their callbacks capture this pointer.
  auto* tally = canvas->AddComponent<Tally>();
  canvas->AddComponent<PointerLog>();
  Picture(canvas, "Panel", {0, 700}, {800, 200}, {0.2f, 0.4f, 0.8f, 1});
  Picture(canvas, "Bar", {0, 450}, {800, 100}, {1, 0, 0, 1})->fillAmount = 0.5f;

  engine::Button* ok =
      CountedButton(canvas, tally, "Ok", {-250, 250}, {300, 120}, {0.1f, 0.7f, 0.3f, 1});
  auto* label = GameObject::CreateUI("Label", ok->gameObject(), {0, 0}, {300, 120})
                    ->AddComponent<engine::Text>();
  label->text = "OK";
  label->color = Color::white();
  // The same colour as Ok, so the difference seen on screen comes from the button being switched
  // off.
  CountedButton(canvas, tally, "Off", {250, 250}, {300, 120}, {0.1f, 0.7f, 0.3f, 1})->interactable =
      false;

  auto* name =
      GameObject::CreateUI("Name", canvas, {0, 50}, {800, 120})->AddComponent<engine::InputField>();
  name->placeholder = "Name";
  name->onEndEdit.AddListener([tally](const std::string& t) { tally->endEdits.push_back(t); });
  auto* pass = GameObject::CreateUI("Pass", canvas, {0, -130}, {800, 120})
                   ->AddComponent<engine::InputField>();
  pass->contentType = engine::InputField::ContentType::Password;
  auto* phone = GameObject::CreateUI("Phone", canvas, {300, -300}, {400, 100})
                    ->AddComponent<engine::InputField>();
  phone->contentType = engine::InputField::ContentType::IntegerNumber;
  phone->characterLimit = 11;

  auto* music = GameObject::CreateUI("Music", canvas, {-300, -300}, {400, 80})
                    ->AddComponent<engine::Toggle>();
  music->onValueChanged.AddListener([tally](bool on) { tally->toggles.push_back(on); });

  // A button half under a picture that catches clicks and half under one that lets them through.
  CountedButton(canvas, tally, "Under", {0, -500}, {600, 150}, {0.5f, 0.5f, 0.5f, 1});
  // Cover spans -300 to 0 and Glass 0 to 300, which splits the 600 wide Under exactly in two.
  Picture(canvas, "Cover", {-150, -500}, {300, 150}, {0, 0, 1, 1});
  Picture(canvas, "Glass", {150, -500}, {300, 150}, {1, 1, 1, 0.2f})->raycastTarget = false;

  Picture(canvas, "Ball", {-400, -800}, {128, 128}, Color::white(), "Balls/0");
  // No picture has this path; it brings up the placeholder and the warning that the render tests
  // look for.
  Picture(canvas, "Missing", {450, -800}, {100, 100}, Color::white(), "Nope/none");

  // A scrolling list: a 600-pixel column seen through a 200-pixel view.
  GameObject* view = GameObject::CreateUI("List", canvas, {0, -750}, {300, 200});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->content = Picture(view, "Items", {0, 0}, {300, 600}, {1, 0.5f, 0, 1})->gameObject();
}

void BuildWorld() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().localPosition = {0, 0, -10};
  auto* camera = cam->AddComponent<engine::Camera>();
  // Half the visible height: 10 units fill 1920 pixels, so one unit is 192 pixels.
  camera->orthographicSize = 5;
  camera->backgroundColor = {0.1f, 0.1f, 0.15f, 1};

  GameObject* ball = GameObject::Create("Ball");
  ball->transform().localPosition = {-2, 4, 0};
  auto* sprite = ball->AddComponent<engine::SpriteRenderer>();
  sprite->color = {1, 0.9f, 0.1f, 1};

  GameObject* plank = GameObject::Create("Plank");
  plank->transform().localPosition = {1, -2, 0};
  // A quarter turn makes the 3 by 0.5 plank upright, covering x 0.75 to 1.25 and y -3.5 to -0.5.
  // Unturned it would miss (1, -0.9) and cover (2.2, -2), the two points the world test samples.
  plank->transform().SetLocalEulerAngles({0, 0, 90});
  auto* wood = plank->AddComponent<engine::SpriteRenderer>();
  wood->size = {3, 0.5f};
  wood->color = {0.6f, 0.3f, 0.1f, 1};

  GameObject::Create("Pointer")->AddComponent<PointerLog>();
}

}  // namespace

// The three checks are independent, so one frame can add to several lists. A press, two moves and
// a release, one per frame, give one entry in downs, four in held and one in ups.
void PointerLog::Update() {
  if (engine::Input::GetMouseButtonDown(0)) downs.push_back(engine::Input::mousePosition());
  if (engine::Input::GetMouseButton(0)) held.push_back(engine::Input::mousePosition());
  if (engine::Input::GetMouseButtonUp(0)) ups.push_back(engine::Input::mousePosition());
}

// Has to run before a test loads either scene by name.
void RegisterTestScenes() {
  engine::SceneManager::RegisterScene("Widgets", BuildWidgets);
  engine::SceneManager::RegisterScene("World", BuildWorld);
}

}  // namespace desktop_test
