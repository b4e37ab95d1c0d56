#include "services/home_script_state.h"

#include "common/toast.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/state_registry.h"
#include "profile/achievements.h"
#include "services/ads_script.h"

namespace {
// The handler is class-wide, so its subscription is known by this address.
constexpr char kSubscriber = 0;
}  // namespace

void HomeScriptState::watchAd() {
  if (!Ads_Script::current || !Ads_Script::current->IsVideoReady()) {
    if (Toast::current)
      Toast::current->Show(kNoVideoMessage, 1.5f);
    else
      eng::log::error("no toast to say that no video is available");
    return;
  }
  Onetime = true;
  // A showing that never started leaves the handler on; it must not be on twice.
  AdNetworkBridge::VideoDone.unsubscribe(&kSubscriber);
  AdNetworkBridge::VideoDone.subscribe(&kSubscriber, &HomeScriptState::videoAdWatched);
  Ads_Script::current->ShowRewardedVideoAd();
}

void HomeScriptState::videoAdWatched(bool watched) {
  if (watched && Onetime) {
    Onetime = false;
    Achievements::addCoins(kVideoReward);
    if (Toast* toast = Toast::findInScene(eng::Engine::current()))
      toast->Show("100 Coins Added", 2);
    else
      eng::log::error("no toast to say that 100 coins were added");
  }
  AdNetworkBridge::VideoDone.unsubscribe(&kSubscriber);
}

namespace {
const eng::StateFields kState{
    {"HomeScript.arena", &HomeScriptState::arena},
    {"HomeScript.twoD", &HomeScriptState::twoD},
    {"HomeScript.AdsSciptInited", &HomeScriptState::AdsSciptInited},
    {"HomeScript.Onetime", &HomeScriptState::Onetime},
};
}  // namespace
