// The stack kit's services in the scenes: the pool, the screens, the skin shop, the grid, the
// sound setting and the local save file.

#include <filesystem>
#include <fstream>

#include "StackPlay.h"
#include "engine/AudioSource.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Widgets.h"
#include "games/stack/GameManager.h"
#include "games/stack/kit/ObjectPooler.h"
#include "games/stack/kit/PlayerDataHandler.h"
#include "games/stack/kit/SoundManager.h"
#include "games/stack/kit/UIManager.h"
#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "store/stack/CustomGridLayout.h"
#include "store/stack/ShopItem.h"
#include "store/stack/SkinsShopManager.h"
#include "ui/Texts.h"

namespace stack_test {
namespace {

using stack::PlayerDataHandler;

// The scene is reached through the inherited harness and the player's record through the
// PlayerDataHandler singleton, so a test checks both what the screens show and what the record
// holds. A test that needs an earlier run's save calls WriteSave before Load. SavePath follows
// whichever folder was chosen last.
class Kit : public StackTest {
 protected:
  stack::UIManager* ui() { return h.Get<stack::UIManager>("StackUI"); }
  std::string SavePath() const { return folder_ + "/gameData.sv"; }
  /// Starts a new data folder (the next run reads its save file) holding these bytes as the
  /// save file.
  void WriteSave(const std::string& bytes) {
    // The counter gives each call its own folder, run1, run2 and so on, so a case in a loop can't
    // pick up a file saved by the case before it.
    folder_ = data.File("run" + std::to_string(++runs_));
    std::filesystem::create_directories(folder_);
    platform::SetPersistentDataPath(folder_);
    // Binary mode keeps zero bytes and line ends as given. The temporary stream closes at the end
    // of this statement, so the file is complete before a scene loads it.
    std::ofstream(SavePath(), std::ios::binary) << bytes;
  }

 private:
  std::string folder_ = data.path().string();
  int runs_ = 0;

 protected:
  // The shop's buttons, in catalogue order.
  std::vector<stack::ShopItem*> ShopItems() {
    return h.Find("SkinsShop/Grid")->GetComponentsInChildren<stack::ShopItem>(true);
  }
};

// The pool holds three effects, so the fourth request is the one that tells a fixed pool from a
// growing one.
TEST_F(Kit, APoolItemGrowsOnlyWhenItMayExpand) {
  for (bool expand : {false, true}) {
    SCOPED_TRACE(expand);
    // The sizes are changed in the Load callback, because the pool has to be filled from them; the
    // list of exactly three below depends on it.
    Load("FreeStack", [this, expand] {
      auto& items = h.Get<stack::ObjectPooler>("Gameplay")->itemsToPool;
      items[2].amountToPool = 3;
      items[2].shouldExpand = expand;
    });
    auto* pool = h.Get<stack::ObjectPooler>("Gameplay");
    for (int i = 0; i < 3; ++i) EXPECT_NE(pool->GetPooledObject("Perfectfx", true), nullptr);
    // Asking by enum reaches the same pool item as asking by name: the three handed out by name
    // have already used it up.
    engine::GameObject* fourth = pool->GetPooledObject(stack::ObjectPoolItems::Perfectfx, true);
    EXPECT_EQ(fourth != nullptr, expand);
    EXPECT_EQ(pool->pooledItemsList[2].size(), expand ? 4u : 3u);
    pool->disablePooled("Perfectfx");
    // With expand false the fourth request got nothing, so an object here can only be one that
    // disablePooled took back.
    EXPECT_NE(pool->GetPooledObject("Perfectfx", true), nullptr);  // handed out again
    EXPECT_EQ(pool->GetPooledObject("Sparkles", true), nullptr);
    EXPECT_TRUE(h.logs().Contains(
        "Item with this name not found. Compare the assigned name and the name being passed"));
  }
}

// Back swaps the current screen with the one before it, so HUD goes to HomeScreen and a second
// Back goes to HUD again. An unknown name is logged and leaves the shown screen as it was.
TEST_F(Kit, ScreensOpenWithTheGameAndBackTwiceReturns) {
  Load("FreeStack");
  EXPECT_TRUE(h.IsShown("StackUI/HomeScreen"));
  Play();
  EXPECT_TRUE(h.IsShown("StackUI/HUD"));
  EXPECT_FALSE(h.IsShown("StackUI/HomeScreen"));
  ui()->Back();
  EXPECT_TRUE(h.IsShown("StackUI/HomeScreen"));
  EXPECT_FALSE(h.IsShown("StackUI/HUD"));
  ui()->Back();
  EXPECT_TRUE(h.IsShown("StackUI/HUD"));
  EXPECT_FALSE(h.IsShown("StackUI/HomeScreen"));
  ui()->OpenScreen("Credits");
  EXPECT_TRUE(h.logs().Contains("Screen does not exist"));
  EXPECT_TRUE(h.IsShown("StackUI/HUD"));
}

TEST_F(Kit, TheGameRunsAt300FramesASecondAndTheNextSceneAtTheRateBeforeIt) {
  // Set before the scene loads, so that 60 is the rate the game finds and has to restore when the
  // next scene replaces it.
  engine::Application::SetTargetFrameRate(60);
  Load("FreeStack");
  EXPECT_EQ(engine::Application::targetFrameRate(), 300);
  Load("Mainscen");
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
}

TEST_F(Kit, UnknownSoundsAreLoggedAndTheUiSoundPlays) {
  Load("FreeStack");
  auto* sound = h.Get<stack::SoundManager>("SoundManager");
  // Counted after the load, so sounds from loading don't matter. The single increase checked at
  // the end also proves that the unknown name played nothing.
  const int before = sound->audioSource->playCount();
  sound->PlaySound("fanfare");
  EXPECT_TRUE(h.logs().Contains("audio clip does not exist"));
  Play();  // the HUD opens with the UI sound
  EXPECT_EQ(sound->audioSource->playCount(), before + 1);
  EXPECT_EQ(sound->audioSource->clip, "Sounds/click");
}

TEST_F(Kit, AFirstRunStartsFreshAndTheFirstSoundToggleWritesTheFile) {
  Load("FreeStack");
  const stack::PlayerData& d = PlayerDataHandler::Instance().data;
  EXPECT_FLOAT_EQ(d.cash, 10);
  EXPECT_TRUE(d.soundSetting);
  // Loading alone writes no file; the record stays in memory until something saves it.
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  h.Click("HomeScreen/Sound");
  EXPECT_TRUE(std::filesystem::exists(SavePath()));
  EXPECT_EQ(engine::AudioListener::Get().volume, 0);
  EXPECT_EQ(h.Get<engine::Image>("HomeScreen/Sound")->sprite, "Stack/sound_off");
  // A later run reads the setting back.
  Load("FreeStack");
  // Parsed from the file itself, not taken from the handler, so this shows that the second load
  // did not overwrite the stored setting with the default.
  stack::PlayerData back;
  std::string error;
  ASSERT_TRUE(stack::PlayerData::Deserialize(*platform::ReadWholeFile(SavePath()), back, error));
  EXPECT_FALSE(back.soundSetting);
}

TEST_F(Kit, AnUnreadableSaveFileIsLoggedAndReplacedByAFreshRecord) {
  stack::PlayerData saved;
  // Both values differ from a fresh record, whose cash is 10, so a record partly filled from the
  // damaged bytes would fail the comparison below.
  saved.highScore = 40;
  saved.cash = 3;
  const std::string good = saved.Serialize();
  // Three kinds of damage: text in another format, a valid save cut off halfway, and a file of the
  // right length holding only zeros.
  for (const std::string& bad : {std::string("not a save file"), good.substr(0, good.size() / 2),
                                 std::string(good.size(), '\0')}) {
    WriteSave(bad);
    Load("FreeStack");
    const stack::PlayerData& d = PlayerDataHandler::Instance().data;
    EXPECT_EQ(d, stack::PlayerData{});
    EXPECT_TRUE(h.logs().ContainsSubstring("Player data unreadable ("));
  }
}

TEST_F(Kit, AGameOverKeepsTheHighScoreAndCashAndSavesTwoSecondsLater) {
  Load("FreeStack");
  Play();
  // A fresh record starts with 10 cash, so the two earned make the 12 expected on the game-over
  // screen and in the file.
  PlacePerfectly(11);  // two cash at scores 5 and 10
  // Perfect placements keep the slab 3 wide, so an offset of 4 misses the tower and ends the game.
  StopAt(4);
  EXPECT_EQ(h.TextOf("StackUI/GameOver/Score"), "11");
  EXPECT_EQ(h.TextOf("StackUI/GameOver/Best"), "11");
  EXPECT_EQ(h.TextOf("StackUI/GameOver/Cash"), "12");
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  // Just past the two-second delay; the check before it shows that nothing was written at the
  // moment of the loss.
  h.Wait(2.1);
  stack::PlayerData back;
  std::string error;
  ASSERT_TRUE(stack::PlayerData::Deserialize(*platform::ReadWholeFile(SavePath()), back, error));
  EXPECT_EQ(back.highScore, 11);
  EXPECT_FLOAT_EQ(back.cash, 12);
}

TEST_F(Kit, ClearingThePlayerDataDeletesTheFile) {
  Load("FreeStack");
  // A fresh run has no file to delete, so the toggle creates one. It also turns the sound off,
  // which lets the last check show that the record in memory went back to its default.
  h.Click("HomeScreen/Sound");
  ASSERT_TRUE(std::filesystem::exists(SavePath()));
  h.Get<stack::GameManager>("GameManager")->ClearPlayerData();
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  EXPECT_TRUE(h.logs().Contains("player data cleared"));
  EXPECT_TRUE(PlayerDataHandler::Instance().data.soundSetting);
}

TEST_F(Kit, BuyingASkinNeedsTheWholeCost) {
  struct Case {
    float cash;
    bool bought;
    std::string popUp;
  };
  // The skin costs 10: the first case has exactly enough and ends at 0, the second is half a unit
  // short and must keep its 9.5.
  for (const Case& c :
       {Case{10, true, "buy this skin?"}, Case{9.5f, false, "Insufficient cash!"}}) {
    SCOPED_TRACE(c.cash);
    stack::PlayerData start;
    start.cash = c.cash;
    WriteSave(start.Serialize());
    Load("FreeStack");
    h.Click("HomeScreen/Skins");
    h.Wait(0.2);
    EXPECT_EQ(h.TextOf("SkinsShop/Cash"), c.cash == 10 ? "10" : "9.5");
    std::vector<stack::ShopItem*> items = ShopItems();
    ASSERT_EQ(items.size(), 4u);
    ASSERT_EQ(items[1]->itemData.cost, 10);  // the first skin for sale
    items[1]->GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(h.IsShown("StackUI/BuyPopUp"));
    EXPECT_EQ(h.TextOf("BuyPopUp/Box/Text"), ::ui::Say(c.popUp));  // in the player's language
    // Buy is pressed in both cases: the pop-up closes either way, but without enough cash nothing
    // is taken or unlocked.
    h.Click("BuyPopUp/Box/Buy");
    EXPECT_FALSE(h.IsShown("StackUI/BuyPopUp"));
    const stack::PlayerData& d = PlayerDataHandler::Instance().data;
    EXPECT_EQ(items[1]->itemData.isLocked, !c.bought);
    if (c.bought) {
      EXPECT_FLOAT_EQ(d.cash, 0);
      EXPECT_EQ(d.unlockedSkinItems, std::vector<int32_t>{1});
      EXPECT_EQ(d.selectedSkinID, 1);
      EXPECT_EQ(h.TextOf("SkinsShop/Cash"), "0");
    } else {
      EXPECT_FLOAT_EQ(d.cash, 9.5f);
      EXPECT_TRUE(d.unlockedSkinItems.empty());
    }
    h.Click("SkinsShop/Back");
    EXPECT_TRUE(h.IsShown("StackUI/HomeScreen"));
  }
}

// Two columns in a width of 220 with 10 padding on both sides give cells of (220 - 20) / 2 = 100.
// Five cells need three rows, so the height grows from 50 to 3 x 100 + 20 = 320.
TEST_F(Kit, AGridPlacesSquareCellsRowByRowAndGrowsToFitThem) {
  Load("FreeStack");
  engine::GameObject* container =
      engine::GameObject::CreateUI("Container", nullptr, {0, 0}, {220, 50});
  for (int i = 0; i < 5; ++i) engine::GameObject::CreateUI("Cell", container, {0, 0}, {10, 10});
  auto* grid = container->AddComponent<stack::CustomGridLayout>();
  grid->coloumns = 2;
  grid->padding = 10;
  grid->spacing = 0;
  h.Wait(0.2);
  EXPECT_FLOAT_EQ(container->rectTransform()->sizeDelta.y, 320);
  const auto& cells = container->children();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    SCOPED_TRACE(i);
    engine::RectTransform* rt = cells[i]->rectTransform();
    EXPECT_EQ(rt->sizeDelta, (engine::Vector2{100, 100}));
    // Insets from the top-left corner: 10 + 100 j across, 10 + 100 r down.
    const float left = 10 + 100 * static_cast<float>(i % 2);
    const float top = 10 + 100 * static_cast<float>(i / 2);
    // Positions are measured from the container's centre to the cell's centre, hence half the
    // width, 110, and half a cell, 50. The last cell, i = 4, has left 10 and top 210, which puts
    // it at (-50, -100).
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, -110 + left + 50);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 160 - top - 50);
  }
}

TEST_F(Kit, AGridWithBadValuesSaysSoAndLeavesItsChildren) {
  struct Case {
    int32_t columns;
    float padding, spacing;
    const char* log;
  };
  // Each case spoils one value and keeps the others valid, so the logged message can be put down
  // to that value.
  for (const Case& c :
       {Case{0, 10, 0, "Number of coloums in zero or invalid"},
        Case{2, -1, 0, "Invalid spacing/padding"}, Case{2, 0, -5, "Invalid spacing/padding"}}) {
    Load("FreeStack");
    engine::GameObject* container =
        engine::GameObject::CreateUI("Container", nullptr, {0, 0}, {220, 50});
    // The cell starts at an odd position, (7, 7), so any placement by the grid would show.
    engine::GameObject::CreateUI("Cell", container, {7, 7}, {10, 10});
    auto* grid = container->AddComponent<stack::CustomGridLayout>();
    grid->coloumns = c.columns;
    grid->padding = c.padding;
    grid->spacing = c.spacing;
    h.Wait(0.2);
    EXPECT_TRUE(h.logs().Contains(c.log)) << c.log;
    EXPECT_EQ(container->children()[0]->rectTransform()->anchoredPosition, (engine::Vector2{7, 7}));
  }
}

}  // namespace
}  // namespace stack_test
