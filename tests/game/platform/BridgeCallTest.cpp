/*
 * Checks which calls go out from the game to the Java side and what happens when one cannot be
 * made. The game's shortcuts and the AdvertisingSystem calls run against the scripted bridge of
 * PlatformTest, which records each method name with its one string argument. Other tests swap in a
 * bridge with no Java side or one that throws, or make chosen methods fail. They then read the
 * log, since a failed call is dropped with a log line and no exception reaches the game.
 */
#include <functional>
#include <stdexcept>

#include "PlatformFixture.h"
#include "game/platform/AD.h"
#include "game/platform/AdShow.h"
#include "game/platform/NoJavaBridge.h"

using sky::AD;
using sky::AdShow;
using sky::AdvertisingSystem;
using Call = sky::ScriptedJavaBridge::Call;

TEST_F(PlatformTest, EachMomentOfPlayCallsItsSlotOrPage) {
    struct Case {
        const char* what;
        std::function<void()> op;
        Call expected;
    };
    const Case cases[] = {
        {"AdCom", AdShow::AdCom, {"ADShowNative", "101"}},
        {"AdLoad", AdShow::AdLoad, {"ADShowNative", "102"}},
        {"AdWin", AdShow::AdWin, {"ADShowNative", "103"}},
        {"AdLost", AdShow::AdLost, {"ADShowNative", "104"}},
        {"AdLevelChoose", AdShow::AdLevelChoose, {"ADShowNative", "105"}},
        {"AdHome", AdShow::AdHome, {"ADShowNative", "106"}},
        {"AdOther", AdShow::AdOther, {"ADShowNative", "107"}},
        {"AdLoadEnd", AdShow::AdLoadEnd, {"ADShowNative", "144"}},
        {"AdQuit", AdShow::AdQuit, {"ADShowQuit", ""}},
        {"AdYscl", AdShow::AdYscl, {"YinSiZhengCe", ""}},
        {"AdMore", AdShow::AdMore, {"ADShowMoreExciting", ""}},
        {"alert", [] { AdvertisingSystem::Control(AD::Alert, "not enough coins"); }, {"ADShowAlert", "not enough coins"}},
        {"icon", [] { AdvertisingSystem::IS_ANDROID(AD::iconNative, "100_910", nullptr); }, {"showIconNavtive", "100_910"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bridge->ClearCalls();
        log.Clear();
        c.op();
        // The whole list is compared, so an operation that makes a second call fails here just
        // like one that makes none; clearing the calls and the log first keeps the cases apart.
        EXPECT_EQ(bridge->calls(), std::vector<Call>{c.expected});
        EXPECT_TRUE(log.Contains("============== Cell: " + c.expected.method + "parame: " + c.expected.argument +
                                 " ============"));
    }
}

TEST_F(PlatformTest, WithoutAJavaSideEveryCallIsLoggedAndDropped) {
    AdvertisingSystem::SetBridge(std::make_unique<sky::NoJavaBridge>());
    // The receiver is made after the swap because making it sends onReady, which has to go through
    // the bridge without a Java side to be logged as dropped.
    sky::AdAndroidMessage* receiver = MakeReceiver();
    EXPECT_TRUE(log.ContainsPart("Java call onReady(\"\") failed and was dropped: this build has no Java side"));

    VideoResults video;
    AdvertisingSystem::Control(AD::Video, "buyHelicpoter", video.Callback());
    AdShow::AdWin();
    AdvertisingSystem::Control(AD::ChannelInfo, [](const sky::ChannelObj&) { FAIL() << "no reply can come"; });
    Frames(3);
    EXPECT_TRUE(log.ContainsPart("Java call ADShowVideo(\"buyHelicpoter\") failed and was dropped"));
    EXPECT_TRUE(log.ContainsPart("Java call ADShowNative(\"103\") failed and was dropped"));
    // Nothing is granted, and the failed call's callback is still the one waiting.
    EXPECT_TRUE(video.got.empty());
    // Both callbacks are still set: a failed call does not count as a failed video, so no false is
    // handed out either.
    EXPECT_TRUE(receiver->Action);
    EXPECT_TRUE(receiver->ActionCh);
}

TEST_F(PlatformTest, ABridgeThatThrowsIsCaughtAndLogged) {
    struct ThrowingBridge : sky::JavaBridge {
        std::string CallActivity(const std::string&, const std::string&) override {
            throw std::runtime_error("JNI fell over");
        }
        std::vector<sky::JavaMessage> TakeMessages() override { return {}; }
    };
    AdvertisingSystem::SetBridge(std::make_unique<ThrowingBridge>());
    EXPECT_NO_THROW(AdShow::AdCom());
    EXPECT_TRUE(log.ContainsPart("Java call ADShowNative(\"101\") failed and was dropped: JNI fell over"));
}

TEST_F(PlatformTest, QuittingEndsTheApplicationHereOnlyWhenNoJavaSideTookTheCall) {
    int quits = 0;
    AdvertisingSystem::quitWithoutJava = [&] { ++quits; };

    AdShow::AdQuit();  // the Java side took it and ends the application itself
    EXPECT_EQ(quits, 0);

    // Both methods fail from here on, so the counts below show that the hook depends on which call
    // failed: AdCom leaves it at 0, AdQuit brings it to 1.
    bridge->Fail("ADShowQuit", "no such method");
    bridge->Fail("ADShowNative", "no such method");
    AdShow::AdCom();  // other failed calls never quit
    EXPECT_EQ(quits, 0);
    AdShow::AdQuit();
    EXPECT_EQ(quits, 1);

    // With no hook set, a failed quit is only logged; the hook has to be tested before use, since
    // calling an empty std::function throws.
    AdvertisingSystem::quitWithoutJava = nullptr;
    EXPECT_NO_THROW(AdShow::AdQuit());
    EXPECT_TRUE(log.ContainsPart("Java call ADShowQuit(\"\") failed and was dropped: no such method"));
}
