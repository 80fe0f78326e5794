#pragma once
// The skins screen, on its scene object: two tabs of skin buttons (flippers, "pins", and balls),
// a central preview with arrows to browse each tab round and round, the viewed skin's name, and
// one buy button whose label shows the price, the achievement that unlocks the skin, or whether
// an owned skin is the one chosen. It keeps the owned lists and the purchase rules; the chosen
// numbers take effect when the menu closes the screen.
//
// The tree it reaches (shared/MenuLayout.h): child 9 "PinsTab" and child 10 "BallsTab", each
// 0 SkinTab* / 0 ScrollArea (the scroll view) / 0 *SkinButtons (tag "PinButtons", "BallButtons")
// holding "PinSkinN" / "BallSkinN", each with a SkinInfo and 0 its lock overlay, 1 its picture,
// 2 its highlight (tag "SkinHighlight"). Each side preview holds 0 the flipper lock, 1 the special
// flipper lock, 2 the ball lock, 3 the special ball lock, 4 the lock icon.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/AnimationEventReceiver.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "progression/SkinInfo.h"

namespace pinrise {

class PlayerInfoManager;

class SkinsScreenManager : public platform::Behaviour<SkinsScreenManager>, public platform::AnimationEventReceiver {
 public:
  // --- configuration ---
  platform::Ref<PlayerInfoManager> playerInfo;
  platform::Ref<platform::Image> buyButton;
  platform::Sprite gemButtonSprite, shardButtonSprite, achievementButtonSprite, equipButtonSprite;
  platform::Ref<platform::Image> prevSkinPreview, nextSkinPreview;
  int32_t totalPinSkins = 13;
  int32_t totalBallSkins = 15;

  // --- found by tag on the first frame ---
  platform::Ref<platform::GameObject> skinTitle, skinName, skinPreview, lockedIcon, ballLocked, pinLocked,
      specialBallLocked, specialPinLocked, skinUnlockPrice, pinsTab, ballsTab, ballPanels, pinPanels;

  // --- state ---
  std::string activeTab = "pins";
  // The chosen skins, read by the menu when the screen closes.
  int32_t pinIndex = 1, ballIndex = 1;
  // The skin viewed in each tab.
  int32_t selectedPinIndex = 1, selectedBallIndex = 1;
  std::vector<std::string> pinsUnlocked, ballsUnlocked;
  bool skinPreviewAnimationPlaying = false;
  bool init = false;
  platform::Ref<platform::GameObject> lastSkin;

  // --- bound to the screen's controls and its preview animation ---
  void ToggleSkinTab();
  void selectSkin(platform::GameObject& skin);
  void nextSkin();
  void prevSkin();
  void buySkin();
  void FinishPreviewAnimation();
  void updateCenterSkin();
  void updateSkinUI(platform::GameObject& skin);

  // --- the catalogue ---
  void LoadUnlockedSkins();
  void SaveUnlockedSkins();
  bool SkinAlreadyBought(const std::string& skinType, const std::string& skinName);
  void UnlockSkin(const std::string& skinType, const std::string& skinName);
  platform::GameObject* GetSkin(const std::string& skinType, int32_t skinNumber) const;
  void buyPinSkin(int32_t skinNumber);
  void buyBallSkin(int32_t skinNumber);
  void skinSelect(platform::GameObject& skin);

  bool onAnimationEvent(std::string_view name) override;

 protected:
  void onCreate() override;
  void onStart() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void LoadSelected();
  void UpdateTabUI();
  void refreshSkin();
  void disableSkinHighlights();
  void RefreshSkinUnlocks();
  void findByTags();
  void buySkinOf(const std::string& skinType, int32_t skinNumber);
  // Whether the wallet really took `price` of `currency`.
  // `skinId` ("ball#3") names the purchase in the ledger.
  bool charge(const std::string& currency, int32_t price, const std::string& skinId);
  int32_t held(const std::string& currency) const;
  void showKey(const std::string& key);
  void showPrice(const std::string& text);
  void setBuyLook(const platform::Sprite& sprite, float alpha);
  std::vector<std::string>* listOf(const std::string& skinType);
};

}  // namespace pinrise
