// The shop's daily offers: the records as content, the day's draw, buying, and the bought marks
// that a restart, even one after a kill, must still show.

#include "content/DailyOffers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "economy/ShopScene.h"
#include "menu/MenuUIManager.h"
#include "platform/CultureFormat.h"
#include "platform/ScrollRect.h"
#include "shared/CommaList.h"
#include "shared/MenuLayout.h"

namespace {

using testing_support::decemberAt;
using testing_support::ShopScene;
namespace item = pinrise::layout::menu::offerItem;
using namespace std::chrono;

// Three parent steps climb from the test data path to the repository's root. A trailing slash in
// PINRISE_TEST_DATA would use up one of them and leave the path a folder short.
const std::filesystem::path repo =
    std::filesystem::path(PINRISE_TEST_DATA).parent_path().parent_path().parent_path();
const std::filesystem::path offersFile = repo / "assets" / "data" / "offers.json";

// The coin offer twice, a 400-coin magma shard offer at 1 and an 8-gem glass shard offer at 5.
const std::string kDay = "coinOffer,magmaShardCoinOffer,coinOffer,gemOffer,bronzeChestOffer,glassShardGemOffer";

// Seeds the stored draw date and is also compared with the date the menu writes itself, so its
// culture and zero offset have to match what the menu uses in these scenes.
std::string dateText(platform::Instant at) {
  return platform::formatGeneralDateTime(platform::TimeZone::fixed(0).toLocal(at), "en-US");
}

// A profile past the tutorial whose offers were drawn at `drawn`, with `bought` marked.
std::function<void(platform::PreferenceStore&)> drawnDay(platform::Instant drawn, std::string bought = "",
                                                         int coins = 0, int gems = 0) {
  // Captures by copy, because the returned function runs after this function's parameters are
  // gone.
  return [=](platform::PreferenceStore& p) {
    p.setInt("tutorialStep", 6);
    p.setString("generatedOffers", kDay);
    p.setString("lastGeneratedOffers", dateText(drawn));
    // `bought` holds positions in the grid, not names: kDay has coinOffer at both 0 and 2, so a
    // name could not tell which of the two was sold.
    p.setString("boughtOffers", bought);
    p.setInt("availableCoins", coins);
    p.setInt("availableGems", gems);
  };
}

// A file that can't be opened gives an empty text. The search for a record in
// ABrokenFileSaysWhereAndGivesNoOffers then stops that test.
std::string fileText() {
  std::ifstream in(offersFile);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Call this before tapping an offer: a tap lands on the screen at the object's centre, and
// position 5, which one case taps, has to be scrolled into view first.
void openShop(ShopScene& m) {
  m.manager().getComponent<pinrise::MenuUIManager>()->toggleScreen("shop");
  m.h.stepSeconds(1);
  // The offers' second row lies below the fold.
  m.find("Scroll")->getComponent<platform::ScrollRect>()->setVerticalNormalizedPosition(0);
  m.h.step();
}

TEST(DailyOfferRecords, TheGamesFileReadsCleanlyAndUndercutsTheFixedChests) {
  std::vector<std::string> errors;
  const auto offers = pinrise::content::loadDailyOffers(offersFile, errors);
  EXPECT_EQ(errors, std::vector<std::string>{});
  // Has to stop the test, since the lines below dereference the result. The size check after it
  // likewise guards the indexing into dailyOfferNames.
  ASSERT_TRUE(offers);
  ASSERT_EQ(offers->size(), pinrise::dailyOfferNames.size());
  for (std::size_t i = 0; i < offers->size(); ++i) {
    const pinrise::DailyOfferRecord& o = (*offers)[i];
    // Compared index by index, so the loaded records must come in the order of dailyOfferNames,
    // not just hold the same names.
    EXPECT_EQ(o.offerName, pinrise::dailyOfferNames[i]);
    // A daily bargain: below the shop's golden chest (5000 coins) or platinum chest (50 gems).
    EXPECT_LT(o.offerPrice, o.offerPriceType == "coins" ? 5000 : 50) << o.offerName;
  }
}

// Each case makes one edit to the text of the real file and expects a matching error. The snippets
// must equal the file's text character for character, so a new price or changed spacing in the
// bronze chest or coin record has to be repeated here.
TEST(DailyOfferRecords, ABrokenFileSaysWhereAndGivesNoOffers) {
  const std::string name = offersFile.generic_string() + ": ";
  const std::string bronze = R"({"offerType": "bronzeChest", "offerPriceType": "coins", "offerPrice": 300})";
  const std::string coins = R"({"offerType": "coins", "offerAmount": 1000, "offerPriceType": "gems", "offerPrice": 10})";
  struct Case {
    std::string from, to, error;
  } cases[] = {
      {bronze, R"({"offerType": "bronzeChest", "offerPriceType": "coins", "offerPrice": -1})",
       "bronzeChestOffer.offerPrice: "},
      {bronze, R"({"offerType": "hats", "offerPriceType": "coins", "offerPrice": 300})", "bronzeChestOffer.offerType: "},
      {bronze, R"({"offerType": "bronzeChest", "offerPriceType": "shards", "offerPrice": 300})",
       "bronzeChestOffer.offerPriceType: "},
      {bronze, R"({"offerType": "bronzeChest", "offerPrice": 300})", "bronzeChestOffer.offerPriceType: missing"},
      {coins, R"({"offerType": "coins", "offerAmount": 0, "offerPriceType": "gems", "offerPrice": 10})",
       "coinOffer.offerAmount: must be above 0"},
      {coins, R"({"offerType": "coins", "offerPriceType": "gems", "offerPrice": 10})", "coinOffer.offerAmount: must be above 0"},
      {"\"gemOffer\"", "\"gemsOffer\"", "gemsOffer: unknown offer"},
      {"\"gemOffer\"", "\"gemsOffer\"", "gemOffer: missing"},
  };
  for (const Case& c : cases) {
    // Read anew for each case, so that one case's damage never carries over into the next.
    std::string text = fileText();
    const std::size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    std::vector<std::string> errors;
    EXPECT_FALSE(pinrise::content::readDailyOffers(offersFile, text, errors)) << c.to;
    // Looks for one error that starts with the file's path and the expected text; others may stand
    // beside it. Renaming gemOffer to gemsOffer, for example, has to report both an unknown offer
    // and a missing one, hence the two cases with the same edit.
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [&](const std::string& e) { return e.rfind(name + c.error, 0) == 0; }))
        << c.error << " not among " << ::testing::PrintToString(errors);
  }
}

// Sixty draws run back to back with no frame between them, so the list of items has to be right as
// soon as ReplaceOffers returns.
TEST(DailyOffers, EveryDrawHoldsSixAndRepeatsOnlyTheCoinAndGemOffers) {
  ShopScene m;
  bool repeated = false;
  for (int draw = 0; draw < 60; ++draw) {
    m.offers().ReplaceOffers();
    const std::vector<std::string> names = pinrise::splitCommaList(m.pref("generatedOffers"));
    ASSERT_EQ(names.size(), 6u);
    // Must list the new items alone. If those of the previous draw still counted, the second round
    // would already find more than six.
    const auto items = m.offers().offerItems();
    ASSERT_EQ(items.size(), 6u) << "the replaced items still count";
    for (std::size_t i = 0; i < names.size(); ++i) {
      EXPECT_EQ(items[i]->getComponent<pinrise::DailyOfferInfo>()->offerName, names[i]);
      // A name found once has a count of 1. Just the coin and gem offers may exceed that, and one
      // such repeat in the whole run is enough for the check after the loop.
      const auto copies = std::count(names.begin(), names.end(), names[i]);
      if (names[i] == "coinOffer" || names[i] == "gemOffer")
        repeated = repeated || copies > 1;
      else
        EXPECT_EQ(copies, 1) << m.pref("generatedOffers");
    }
    EXPECT_EQ(m.pref("boughtOffers"), "");
  }
  EXPECT_TRUE(repeated) << "sixty draws without a repeated coin or gem offer";
  // The grid's raw children are counted only after a frame has run, unlike offerItems(), which is
  // checked within the frame of the draw.
  m.h.step();
  EXPECT_EQ(m.grid().childCount(), 6u);
}

// The calendar date decides, not the time elapsed: from 00:00:01 to 23:59:59 almost a whole day
// passes and the offers stay, while from 23:59:59 to midnight a single second replaces them. An
// earlier date keeps them too.
TEST(DailyOffers, TheMenuDrawsAgainOnlyOnALaterCalendarDate) {
  struct Case {
    const char* what;
    std::optional<platform::Instant> drawn;  // none: an unreadable date
    platform::Instant now;
    bool kept;
  } cases[] = {
      {"later the same day", decemberAt(0, 0, 1), decemberAt(23, 59, 59), true},
      {"at the next midnight", decemberAt(23, 59, 59), decemberAt(24), false},
      {"a week later", decemberAt(10), decemberAt(10) + days(7), false},
      {"with the clock moved back a day", decemberAt(10) + days(1), decemberAt(10), true},
      {"after an unreadable date", std::nullopt, decemberAt(10), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // For the unreadable case 10:00 is only a filler. The profile function below runs this one
    // first and then overwrites the date with day-first text, which has no valid month when read
    // as en-US.
    auto profile = drawnDay(c.drawn.value_or(decemberAt(10)), "1");
    ShopScene m({.at = c.now, .profile = [&](platform::PreferenceStore& p) {
                   profile(p);
                   if (!c.drawn) p.setString("lastGeneratedOffers", "22.12.2026 10:00:00");
                 }});
    EXPECT_EQ(m.pref("generatedOffers") == kDay, c.kept);
    EXPECT_EQ(m.pref("boughtOffers"), c.kept ? "1" : "");
    // The shop is never opened here: shown() reads the part's own active flag, which doesn't
    // depend on whether the screen around it is visible.
    EXPECT_EQ(m.shown(1, item::boughtCheck), c.kept);
    EXPECT_EQ(m.shown(1, item::buyControl), !c.kept);
    if (!c.kept) {
      // A new draw is stamped with the current time, not with midnight, so the next comparison
      // starts from the day on which the menu ran.
      EXPECT_EQ(m.pref("lastGeneratedOffers"), dateText(c.now));
    }
    const bool unreadableLogged = std::any_of(m.h.logLines().begin(), m.h.logLines().end(), [](const std::string& l) {
      return l.rfind("(HasMidnightPassed) UNREADABLE DATE", 0) == 0;
    });
    // The log line must appear in the unreadable case and be absent from the others, so an
    // ordinary date can't pass by way of the fallback.
    EXPECT_EQ(unreadableLogged, !c.drawn);
  }
}

TEST(DailyOffers, AnOfferSellsAtExactlyItsPriceAndMarksOnlyItsOwnItem) {
  struct Case {
    // Positions count from 0 in kDay, so 1 is magmaShardCoinOffer and 5 is glassShardGemOffer.
    int position, coins, gems;
    bool paid;
    const char* shortfall;
  } cases[] = {
      {1, 400, 0, true, nullptr},              // magma shards for 400 coins
      {1, 399, 0, false, "NOT ENOUGH GOLD!"},  // one coin short
      {5, 0, 7, false, "NOT ENOUGH GEMS!"},    // glass shards for 8 gems
      {2, 0, 10, true, nullptr},               // the second of two coin offers
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    ShopScene m({.profile = drawnDay(decemberAt(9), "", c.coins, c.gems)});
    openShop(m);
    m.tap(*m.item(c.position).child(item::buyControl));
    m.h.step();
    EXPECT_EQ(m.pref("boughtOffers"), c.paid ? std::to_string(c.position) : "");
    // Goes through the whole grid because the offer bought at position 2 has a twin at position 0,
    // which must stay unmarked and for sale.
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(m.shown(i, item::boughtMark), c.paid && i == c.position) << i;
      EXPECT_EQ(m.shown(i, item::buyControl), !(c.paid && i == c.position)) << i;
    }
    const auto& w = m.wallet();
    if (c.position == 1) {
      // These are the true balances, not the animated counters: 400 coins drop to 0 and bring 10
      // shards, while 399 stay 399 and bring none.
      EXPECT_EQ(w.availableCoins, c.paid ? 0 : c.coins);
      EXPECT_EQ(w.availableMagmaShards, c.paid ? 10 : 0);
    } else if (c.position == 2) {
      // The 10 gems are spent in full and the offer's 1000 coins arrive in a wallet that had none.
      EXPECT_EQ(w.availableGems, 0);
      EXPECT_EQ(w.availableCoins, 1000);
    } else {
      // Position 5 appears only in a refused case, so the 7 gems must still be there.
      EXPECT_EQ(w.availableGems, c.gems);
      EXPECT_EQ(w.availableGlassShards, 0);
    }
    if (c.shortfall) {
      EXPECT_TRUE(m.logged(c.shortfall));
    }
  }
}

TEST(DailyOffers, NothingIsChargedForAControlOutsideTheGridOrAnUnknownType) {
  // More than enough of both currencies, so a refusal below can't come from a lack of money.
  ShopScene m({.profile = drawnDay(decemberAt(9), "", 5000, 50)});
  m.offers().BuyOffer(nullptr);
  m.offers().BuyOffer(&m.manager());
  EXPECT_TRUE(m.logged("(BuyOffer) THE PRESSED CONTROL IS NO OFFER OF THE GRID!"));
  // Changes the type on the live item and leaves its price alone. The 400 coins are affordable, so
  // the untouched balance shows that an unknown type costs nothing.
  m.item(1).getComponent<pinrise::DailyOfferInfo>()->offerType = "hats";
  m.offers().BuyOffer(&m.item(1));
  EXPECT_TRUE(m.logged("(GiveItems) INCORRECT OFFER TYPE!"));
  EXPECT_EQ(m.wallet().availableCoins, 5000);
  EXPECT_EQ(m.wallet().availableGems, 50);
  EXPECT_EQ(m.pref("boughtOffers"), "");
}

TEST(DailyOffers, APurchaseStaysBoughtAndChargedOnceAfterAKillAndARestart) {
  const auto file = testing_support::uniqueTempPath("shop-purchase.sqlite");
  std::filesystem::remove(file);
  const ShopScene::Setup setup{.profile = drawnDay(decemberAt(9), "", 400), .file = file};
  auto played = std::make_unique<ShopScene>(setup);
  // Puts the seeded profile into the file before the purchase. The test makes no further save
  // call, so the purchase has to reach the file by itself.
  played->h.prefs->save();
  openShop(*played);
  played->tap(*played->item(1).child(item::buyControl));
  ASSERT_EQ(played->wallet().availableCoins, 0);

  // The first program is still running, nothing more saved: as if killed right after the purchase.
  const ShopScene::Setup again{.file = file};
  // The first round opens the file beside the running first program and destroys that program at
  // its end. The second round then shows that its shutdown didn't write an older state over the
  // purchase.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "after a kill" : "after a restart");
    ShopScene m(again);
    EXPECT_EQ(m.wallet().availableCoins, 0);
    // One purchase gives 10 shards. Giving the goods again on loading would show here as 20.
    EXPECT_EQ(m.wallet().availableMagmaShards, 10);
    EXPECT_EQ(m.pref("generatedOffers"), kDay);
    EXPECT_TRUE(m.shown(1, item::boughtCheck));
    EXPECT_FALSE(m.shown(1, item::buyControl));
    played.reset();
  }
  std::filesystem::remove(file);
}

}  // namespace

namespace {

TEST(ShopChests, TheFixedChestsOpenOnlyOnceTheWalletChargedAndTheLessonAllows) {
  struct Case {
    const char* button;
    int step, handProgress, coins, gems;
    bool sold;
  } cases[] = {
      {"GoldenChestButton", 6, 0, 5000, 0, true},
      {"GoldenChestButton", 6, 0, 4999, 0, false},
      {"GoldenChestButton", 5, 1, 5000, 0, false},
      {"PlatinumChestButton", 6, 0, 0, 50, true},
      {"PlatinumChestButton", 6, 0, 0, 49, false},
      {"PlatinumChestButton", 5, 1, 0, 50, true},
      {"PlatinumChestButton", 5, 2, 0, 50, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " at step " + std::to_string(c.step));
    ShopScene m({.profile = [&](platform::PreferenceStore& p) {
      // Sets step 6, so the case's own step has to be written after it.
      drawnDay(decemberAt(9), "", c.coins, c.gems)(p);
      p.setInt("tutorialStep", c.step);
    }});
    auto* menu = m.manager().getComponent<pinrise::MenuUIManager>();
    menu->toggleScreen("shop");
    m.h.stepSeconds(1);
    // Set right before the tap, after the opening frames, so that nothing run by them can change
    // it. During step 5 it decides the platinum sale: 1 allows it, 2 does not.
    menu->tutorialHandProgress = c.handProgress;
    m.tap(*m.find(c.button));
    EXPECT_EQ(menu->menuState == "chestunbox", c.sold);
    // Each sale starts from exactly the price, so a charged balance is 0 and a refused one is
    // unchanged.
    EXPECT_EQ(m.wallet().availableCoins, c.sold ? 0 : c.coins);
    EXPECT_EQ(m.wallet().availableGems, c.sold ? 0 : c.gems);
  }
}

}  // namespace
