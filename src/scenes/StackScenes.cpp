#include "scenes/StackScenes.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Widgets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "games/stack/BlockScript.h"
#include "games/stack/CameraController.h"
#include "games/stack/ColorController.h"
#include "games/stack/Freestackmanager.h"
#include "games/stack/GameManager.h"
#include "games/stack/GameplayController.h"
#include "games/stack/ScoreAndCashManager.h"
#include "games/stack/SelfDisable.h"
#include "games/stack/StackGover.h"
#include "games/stack/StackSpeedTuning.h"
#include "games/stack/Stackgameover.h"
#include "games/stack/kit/ObjectPooler.h"
#include "games/stack/kit/SoundManager.h"
#include "games/stack/kit/UIManager.h"
#include "hub/Mainish.h"
#include "match/MatchBooking.h"
#include "match/Stackmanager.h"
#include "records/SceneNames.h"
#include "scenes/MatchPanels.h"
#include "scenes/MatchSeed.h"
#include "scenes/UiKit.h"
#include "store/stack/ContinueGameScreen.h"
#include "store/stack/CustomGridLayout.h"
#include "store/stack/SkinsShopManager.h"
#include "ui/Texts.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The tower ------------------------------------------------------------------------------------

// Slabs of 3 by 3 units: one texture repeat each way, and 0.5 units tall.
constexpr Vector3 kSlab{3, 0.5f, 3};
// The camera looks down at 60 degrees from the tower's corner, so both sliding axes are seen at
// the same slant, and its centre starts at the bottom slab's. It climbs with the top slab and the
// end zoom widens about its centre, so at the end the tower hangs from just under the middle of
// the screen: steep enough that 0.5 units of height per slab take less of the screen than the
// zoom's 0.8 units of view height per point, which keeps the bottom slab on screen at every
// score (lowest, 0.91 of the way down, at score 17 or 18, where the zoom leaves its minimum), and
// the upper third free for the end panels.
constexpr Vector3 kCameraAngles{60, 45, 0};
constexpr Vector3 kLookAt{0, 0, 0};
// With an orthographic camera this does not change the size of anything on screen; it only sets
// the camera back far enough for the tower to lie in front of it.
constexpr float kCameraDistance = 40;
// 12 units of height on the screen while playing.
constexpr float kViewHalfHeight = 6;
// How fast the shown background follows each new slab's colours: most of the way in a second.
constexpr float kBackgroundFollow = 2;

// Six entries of three opaque colours each, given as a whole to the ColorController in BuildWorld.
std::vector<stack::ColorBP> Palette() {
  return {
      {{0.93f, 0.36f, 0.36f, 1}, {0.99f, 0.80f, 0.58f, 1}, {0.86f, 0.42f, 0.52f, 1}},
      {{0.98f, 0.72f, 0.29f, 1}, {0.99f, 0.91f, 0.62f, 1}, {0.94f, 0.58f, 0.34f, 1}},
      {{0.45f, 0.80f, 0.45f, 1}, {0.76f, 0.95f, 0.80f, 1}, {0.32f, 0.62f, 0.58f, 1}},
      {{0.30f, 0.70f, 0.90f, 1}, {0.72f, 0.88f, 1.00f, 1}, {0.28f, 0.42f, 0.78f, 1}},
      {{0.60f, 0.45f, 0.90f, 1}, {0.86f, 0.76f, 1.00f, 1}, {0.44f, 0.30f, 0.70f, 1}},
      {{0.95f, 0.50f, 0.75f, 1}, {1.00f, 0.82f, 0.90f, 1}, {0.70f, 0.34f, 0.60f, 1}},
  };
}

// Used for the base slab, the pooled slabs and pieces, the controller's starting skin and the free
// skin in Skins(). Keeping one constant makes the starting look agree with the shop's first entry.
const char* const kSlabTexture = "Stack/slab";

// Makes a box whose size comes from the transform's scale. Each call creates a new material, so
// tinting one box leaves the others as they are; sharing one material would recolour every slab at
// once.
GameObject* Box(const std::string& name, Vector3 scale, Color color, const std::string& texture) {
  GameObject* o = GameObject::Create(name);
  o->transform().localScale = scale;
  o->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Box();
  auto material = std::make_shared<engine::Material>("Standard");
  material->SetColor("_Color", color);
  material->mainTexture = texture;
  o->AddComponent<engine::MeshRenderer>()->material = material;
  return o;
}

// The slabs of the tower, the pedestal and the cut pieces are solid to the falling pieces.
GameObject* Solid(GameObject* box) {
  box->AddComponent<engine::BoxCollider>();
  return box;
}

engine::Template SlabTemplate() {
  return [] {
    GameObject* o = Solid(Box("Block", kSlab, Color::white(), kSlabTexture));
    o->AddComponent<stack::BlockScript>()->SetEnabled(false);
    return o;
  };
}

engine::Template PieceTemplate() {
  return [] {
    GameObject* o = Solid(Box("leftoverBlock", kSlab, Color::white(), kSlabTexture));
    o->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* d = o->AddComponent<stack::SelfDisable>();
    // Long enough to land on a ledge of the tower and tip off it, or to fall out of view.
    d->makeKinematicTime = 2;
    d->disableTime = 2;
    return o;
  };
}

engine::Template PerfectTemplate() {
  return [] {
    // A thin white sheet a little wider than the slab, flashed around its foot for a second;
    // the root sits at the slab's centre, the sheet half a slab lower, so it is drawn under it.
    GameObject* o = GameObject::Create("Perfectfx");
    // Half a unit wider than the slab in total, so 3.5 by 3.5 units: a rim of 0.25 shows on each
    // side.
    GameObject* sheet = Box("Sheet", {kSlab.x + 0.5f, 0.04f, kSlab.z + 0.5f}, {1, 1, 1, 0.6f}, "");
    sheet->SetParent(o, false);
    // Half of 0.5 is 0.25, so the thin sheet is centred on the level of the slab's bottom face.
    // The offset sits on the child so that whoever places the root can use the slab's own
    // position.
    sheet->transform().localPosition = {0, -kSlab.y / 2, 0};
    auto* d = o->AddComponent<stack::SelfDisable>();
    d->onlyDisable = true;
    d->disableTime = 1;
    return o;
  };
}

// What the later steps need from the world. The pointers do not own anything, so the struct can be
// copied and dropped freely.
struct World {
  stack::GameManager* game;
  stack::SoundManager* sound;
  GameObject* gameplay;
  stack::GameplayController* controller;
};

World BuildWorld() {
  // First, so that it is awake when the others subscribe to its events.
  auto* game = GameObject::Create("GameManager")->AddComponent<stack::GameManager>();

  GameObject* colors = GameObject::Create("ColorController");
  auto* colorController = colors->AddComponent<stack::ColorController>();
  colorController->colorPalette.colors = Palette();
  colorController->backgroundMat = std::make_shared<engine::Material>("Gradient");
  colorController->bgTransitionSpeed = kBackgroundFollow;

  GameObject* base = Solid(Box("StartBaseBlock", kSlab, Color::white(), kSlabTexture));
  // The tower stands on a tall pedestal that reaches below the screen, also in the widest end
  // view (score 200: 100 units of tower under the camera's centre, 80 of half-height).
  constexpr float kPedestal = 64;
  GameObject* pedestal =
      Solid(Box("Pedestal", {kSlab.x, kPedestal, kSlab.z}, {0.28f, 0.3f, 0.36f, 1}, ""));
  pedestal->transform().localPosition = {0, -kSlab.y / 2 - kPedestal / 2, 0};
  // The ground at the pedestal's foot, out of view, stops what falls past the tower.
  GameObject* ground = GameObject::Create("Ground");
  ground->transform().localPosition = {0, -kSlab.y / 2 - kPedestal - 0.5f, 0};
  ground->AddComponent<engine::BoxCollider>()->size = {200, 1, 200};

  GameObject* camObject = GameObject::Create("Main Camera");
  camObject->tag = "MainCamera";
  const engine::Quaternion turn =
      engine::Quaternion::Euler(kCameraAngles.x, kCameraAngles.y, kCameraAngles.z);
  camObject->transform().localRotation = turn;
  camObject->transform().localPosition = kLookAt - (turn * Vector3{0, 0, 1}) * kCameraDistance;
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->orthographicSize = kViewHalfHeight;
  cam->backgroundColor = {0.2f, 0.2f, 0.25f, 1};
  camObject->AddComponent<engine::BackgroundGradient>()->material = colorController->backgroundMat;
  auto* camera = camObject->AddComponent<stack::CameraController>();
  camera->startBaseBlock = base;

  GameObject* sound = GameObject::Create("SoundManager");
  auto* sounds = sound->AddComponent<stack::SoundManager>();
  sounds->audioSource = sound->AddComponent<engine::AudioSource>();
  sounds->audios = {
      {"perfect", "Sounds/perfect"}, {"split", "Sounds/split"}, {"UI", "Sounds/click"}};

  GameObject::Create("ScoreAndCashManager")->AddComponent<stack::ScoreAndCashManager>();

  GameObject* gameplay = GameObject::Create("Gameplay");
  auto* pool = gameplay->AddComponent<stack::ObjectPooler>();
  // Enough for a tower past the winning score; more are made if a long free game needs them.
  pool->itemsToPool = {{"Block", SlabTemplate(), 30, true},
                       {"leftoverBlock", PieceTemplate(), 10, true},
                       {"Perfectfx", PerfectTemplate(), 2, true}};
  auto* controller = gameplay->AddComponent<stack::GameplayController>();
  controller->startBaseBlock = base;
  controller->selectedSkinTexture = kSlabTexture;
  controller->colorController = colorController;
  controller->cameraController = camera;
  controller->objectPooler = pool;
  return {game, sounds, gameplay, controller};
}

// The kit's screens -----------------------------------------------------------------------------

constexpr Color kWhite = Color::white();
// Reference size of the layouts. Positions are measured from the centre with y upwards, so the
// visible area runs from -540 to 540 across and from -960 to 960 in height.
constexpr Vector2 kScreen{1080, 1920};

// A full-size panel that starts hidden. BuildScreens registers each one with the UIManager at its
// end; a screen left out of that list would be unknown to it.
GameObject* Screen(const std::string& name, GameObject* parent, Color shade = Color::clear()) {
  GameObject* s = Panel(name, parent, {0, 0}, kScreen, shade);
  // The backing covers the whole screen, so it must not catch taps itself; the buttons placed on
  // it still do.
  s->GetComponent<engine::Image>()->raycastTarget = false;
  return ui::Hidden(s);
}

// A button drawn as its caption only, over the world.
GameObject* Plain(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                  const std::string& caption, int fontSize, std::function<void()> onClick) {
  // The handler is moved on, so onClick must not be used after this line.
  GameObject* b = MakeButton(name, parent, pos, size, caption, std::move(onClick));
  // An invisible tap area: no face and no shadow over the tower.
  auto* image = b->GetComponent<engine::Image>();
  image->color = Color::clear();
  image->shadow = false;
  // Relies on MakeButton naming its caption child "Text"; a change of that name has to be made
  // here too.
  engine::Text* t = b->FindChild("Text")->GetComponent<engine::Text>();
  t->color = kWhite;
  // Sets the size and its upper limit to the same value, so the caption is not left with the limit
  // MakeButton chose.
  t->fontSize = t->maxFontSize = fontSize;
  return b;
}

// Returns a function that builds one shop cell. The cell's parts are stored in its ShopItem, so
// the shop can fill in picture, price and lock without searching the children; the figures here
// are only placeholders.
engine::Template ShopItemTemplate() {
  return [] {
    GameObject* o = GameObject::CreateUI("ShopItem", nullptr, {0, 0}, {260, 260});
    o->AddComponent<engine::Image>()->color = {1, 1, 1, 0.9f};
    o->AddComponent<engine::Button>();
    auto* item = o->AddComponent<stack::ShopItem>();
    item->thumbNailImage =
        ui::Picture("Thumbnail", o, {0, 30}, {150, 150}, "")->GetComponent<engine::Image>();
    item->costText = Label("Cost", o, {0, -90}, {240, 60}, "0", 40);
    item->lockImg = ui::Picture("Lock", o, {80, 80}, {64, 64}, "Stack/lock");
    // A thin bar along the cell's bottom edge, hidden until the cell is marked as selected.
    item->selectedOverlayImg =
        ui::Hidden(Panel("Selected", o, {0, -125}, {240, 10}, {0.15f, 0.6f, 0.3f, 1}));
    return o;
  };
}

// The starting list. The lock follows from the price: skin 0 costs 0 and is open, while those at
// 10, 25 and 50 start locked. The same picture serves as the thumbnail and as the slab's texture.
stack::SkinList Skins() {
  stack::SkinList l;
  auto skin = [](int32_t id, float cost, const char* picture) {
    stack::SkinItemData s;
    s.ID = id;
    s.isLocked = cost > 0;
    s.cost = cost;
    s.thumbnail = picture;
    s.texture = picture;
    return s;
  };
  l.skins = {skin(0, 0, kSlabTexture), skin(1, 10, "Stack/skin_1"), skin(2, 25, "Stack/skin_2"),
             skin(3, 50, "Stack/skin_3")};
  return l;
}

// The two interface parts the match step needs: the screen its end-of-game component is attached
// to, and the live score label.
struct Screens {
  GameObject* gameOver;
  engine::Text* score;
};

Screens BuildScreens(const World& world) {
  GameObject* canvas = GameObject::CreateUI("StackUI", nullptr, {0, 0}, kScreen);
  canvas->AddComponent<engine::Canvas>();
  auto* ui = canvas->AddComponent<stack::UIManager>();
  stack::GameManager* game = world.game;
  stack::SoundManager* sound = world.sound;

  GameObject* home = Screen("HomeScreen", canvas);
  Label("Title", home, {0, 620}, {900, 230}, ::ui::Say("STACK"), 150, kWhite);
  Plain("Play", home, {0, -60}, {1080, 1000}, ::ui::Say("Tap to play"), 64,
        [game] { game->StartGame(); });
  GameObject* soundButton = MakeButton("Sound", home, {-330, -800}, {140, 140}, "",
                                       [sound] { sound->toggleSoundOnOff(); });
  ui->soundImage = soundButton->GetComponent<engine::Image>();
  ui->soundOnSprite = "Stack/sound_on";
  ui->soundOffSprite = "Stack/sound_off";

  GameObject* hud = Screen("HUD", canvas);
  // Above the match's result strip (its top at 670), which shows under it at the end.
  ui->scoretext_HUD = Label("Score", hud, {0, 765}, {700, 190}, "0", 150, kWhite);
  ui->cashtext_HUD = Label("Cash", hud, {400, 880}, {220, 80}, "0", 44, kWhite);

  // Kept to the top of the screen: the end view shows the tower under the middle, and the
  // match's result strip and end panel go just below these rows.
  GameObject* over = Screen("GameOver", canvas, {0, 0, 0, 0.25f});
  Label("Title", over, {0, 890}, {600, 80}, ::ui::Say("Game over"), 56, kWhite);
  ui->scoreText_Gameover = Label("Score", over, {0, 760}, {400, 130}, "0", 110, kWhite);
  Label("BestCaption", over, {-330, 775}, {260, 50}, ::ui::Say("Best"), 36, kWhite);
  ui->highScoreText_GameOver = Label("Best", over, {-330, 715}, {260, 70}, "0", 52, kWhite);
  Label("CashCaption", over, {330, 775}, {260, 50}, ::ui::Say("Cash"), 36, kWhite);
  ui->cashText_GameOver = Label("Cash", over, {330, 715}, {260, 70}, "0", 52, kWhite);

  GameObject* shop = Screen("SkinsShop", canvas, {0.1f, 0.1f, 0.14f, 0.92f});
  Label("Title", shop, {0, 760}, {900, 140}, ::ui::Say("Skins"), 90, kWhite);
  ui->cashText = Label("Cash", shop, {0, 640}, {600, 80}, "0", 50, kWhite);
  GameObject* grid = GameObject::CreateUI("Grid", shop, {0, 250}, {900, 600});
  auto* layout = grid->AddComponent<stack::CustomGridLayout>();
  layout->coloumns = 3;
  layout->padding = 20;
  layout->spacing = 20;
  auto* skins = shop->AddComponent<stack::SkinsShopManager>();
  skins->container = grid;
  skins->shopItemPrefab = ShopItemTemplate();
  skins->skinList = Skins();
  skins->adRewardCash = 10;
  MakeButton("Skins", home, {0, -800}, {300, 130}, ::ui::Say("Skins"),
             [skins] { skins->OpenSkinsScreen(); });
  MakeButton("Back", shop, {0, -780}, {360, 130}, ::ui::Say("Back"), [ui] { ui->Back(); });
  MakeButton("WatchAd", shop, {0, -600}, {360, 130}, ::ui::Say("+ cash"),
             [skins] { skins->WatchAdForCash(); });

  GameObject* popup = Screen("BuyPopUp", canvas, ui::colors::kShade);
  GameObject* box = Panel("Box", popup, {0, 0}, {800, 460}, ui::colors::kPanel);
  ui->buyPopUpText = Label("Text", box, {0, 100}, {740, 160}, "", 56);
  MakeButton("Buy", box, {-190, -120}, {320, 130}, ::ui::Say("Buy"), [skins] { skins->BuyItem(); });
  MakeButton("Close", box, {190, -120}, {320, 130}, ::ui::Say("Close"),
             [ui] { ui->ToggleOpenCostPopUp(false, ""); });

  GameObject* cont = Screen("ContinueGame", canvas, ui::colors::kShade);
  Label("Title", cont, {0, 300}, {900, 140}, ::ui::Say("Continue?"), 80, kWhite);
  auto* countdown = cont->AddComponent<stack::ContinueGameScreen>();
  countdown->loadingImg = Panel("Loading", cont, {0, 100}, {800, 50}, {0.95f, 0.75f, 0.2f, 1})
                              ->GetComponent<engine::Image>();
  MakeButton("WatchAd", cont, {0, -100}, {420, 130}, ::ui::Say("Watch ad"),
             [countdown] { countdown->ShowAd(); });
  MakeButton("NoThanks", cont, {0, -280}, {420, 130}, ::ui::Say("No thanks"),
             [countdown] { countdown->CloseScreen(); });

  GameObject* help = Screen("Help", canvas, {0.1f, 0.1f, 0.14f, 0.92f});
  Label("Text", help, {0, 200}, {900, 700},
        ::ui::Say("Tap to stop the sliding slab over the tower. What hangs over is cut off; stop "
                  "it dead centre and nothing is. Miss the tower and the game is over."),
        50, kWhite)
      ->wordWrap = true;
  MakeButton("Back", help, {0, -780}, {360, 130}, ::ui::Say("Back"), [ui] { ui->Back(); });
  MakeButton("Help", home, {330, -800}, {300, 130}, ::ui::Say("Help"),
             [ui] { ui->OpenScreen(stack::UIScreensList::Help); });

  for (GameObject* s : {home, hud, shop, over, cont, popup, help})
    ui->UIScreens.push_back({s->name, s});
  return {over, ui->scoretext_HUD};
}

// The match ---------------------------------------------------------------------------------------

// Where a stack match's Back lies: top left.
constexpr engine::Vector2 kBackAt{-430, 880};

GameObject* MatchCanvas() {
  GameObject* canvas = GameObject::CreateUI("Canvas", nullptr, {0, 0}, kScreen);
  canvas->AddComponent<engine::Canvas>()->sortingOrder = 1;  // over the game's own screens
  // Under the home screen's play area, over its buttons' row.
  ui::FirstTimeHint(canvas, "HintStack", ::ui::Say("Tap to stop the slab over the stack."), -622);
  return canvas;
}

void FreeMatch(const World& world, const Screens& screens) {
  GameObject* canvas = MatchCanvas();
  auto* m = GameObject::Create("Freestackmanager")->AddComponent<stack::Freestackmanager>();
  m->Winscore = kFreeStackWinscore;
  m->scoretext = screens.score;
  m->Gameplay = world.gameplay;
  // Flat, in the upper third: the end view shows the tower below them. The game-over screen's
  // title says the game is over; the strip says how.
  const FreeResult r = AddFreeResult(
      canvas, {"diamondend", "winimg", "loosimg"}, records::scene::kFreeStack,
      [m] { m->Mainscene(); }, ::ui::Say("You won"), ::ui::Say("You lost"), true);
  m->diamondend = r.root;
  m->winimg = r.win;
  m->loosimg = r.loss;
  MakeButton("Back", canvas, kBackAt, {200, 110}, ::ui::Say("Back"), [m] { m->Mainscene(); });
  screens.gameOver->AddComponent<stack::StackGover>()->stackmanager = m;
}

void PaidMatch(const World& world, const Screens& screens) {
  GameObject* canvas = MatchCanvas();
  match::Stackmanager* m = AddStackmanager(GameObject::Create("Stackmanager"), canvas,
                                           world.gameplay, screens.score, kStackWinscore);
  m->tuneSpeed = [controller = world.controller](const match::TuningInputs& in) {
    if (controller) stack::TuneStackSpeed(*controller, in.stake, in.having, in.warcheck, in.marker);
  };
  VarySlabEntries(*world.controller, MatchSeed());
  AddStakeAndTarget(
      canvas, 520, [m] { return m->isdiamondgame; }, kStackWinscore, ::ui::Say("slabs"));
  // The stake was taken at the launch: until the match ends, leaving asks first, since the stake
  // stays lost. The slab waits while it asks.
  stack::GameplayController* controller = world.controller;
  AddLeave(
      m->gameObject(), canvas, kBackAt, match::MatchBooking::PlayAgainStake(),
      [m] {
        return hub::Mainish::instance && !m->isdiamondgame && m->Gameplay &&
               m->Gameplay->activeSelf();
      },
      [m] { m->Mainscene(); },
      [controller](bool hold) {
        if (controller) controller->SetEnabled(!hold);
      });
  screens.gameOver->AddComponent<stack::Stackgameover>()->gameOver = [m] { m->GameOver(); };
}

}  // namespace

void VarySlabEntries(stack::GameplayController& controller, std::uint64_t seed) {
  controller.matchSeed = seed;
  controller.entryEitherSide = true;
  // Up to 2 units more run-in on the 8.1 of a full slab: taps counted in frames from the last
  // one miss the centre by a slab's width within a few slabs.
  controller.entryJitter = 0.25f;
}

// The world and screens are the same for both kinds; only the match part differs. Any kind other
// than Stack gets the free match.
void BuildStackScene(StackSceneKind kind) {
  const World world = BuildWorld();
  const Screens screens = BuildScreens(world);
  if (kind == StackSceneKind::Stack)
    PaidMatch(world, screens);
  else
    FreeMatch(world, screens);
}

}  // namespace scenes
