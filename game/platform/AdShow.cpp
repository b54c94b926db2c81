/*
 * Turns moments of play into calls to the Java side. The numbered slots go through Slot as
 * AD::Native calls with the slot text as parameter; the others are plain Control calls without
 * one. None of them passes a callback.
 */
#include "game/platform/AdShow.h"

#include "game/platform/AD.h"
#include "game/platform/AdvertisingSystem.h"

namespace sky {
namespace {
void Slot(const char* slot) { AdvertisingSystem::IS_ANDROID(AD::Native, slot, nullptr); }
}  // namespace

void AdShow::AdCom() { Slot("101"); }
void AdShow::AdLoad() { Slot("102"); }
void AdShow::AdWin() { Slot("103"); }
void AdShow::AdLost() { Slot("104"); }
void AdShow::AdLevelChoose() { Slot("105"); }
void AdShow::AdHome() { Slot("106"); }
void AdShow::AdOther() { Slot("107"); }
void AdShow::AdLoadEnd() { Slot("144"); }
void AdShow::AdQuit() { AdvertisingSystem::Control(AD::Quit); }
void AdShow::AdYscl() { AdvertisingSystem::Control(AD::Yscl); }
void AdShow::AdMore() { AdvertisingSystem::Control(AD::MoreExciting); }

}  // namespace sky
