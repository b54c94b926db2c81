/*
 * Checks the life of the receiver and how replies from Java find their callbacks. A video request
 * stores its callback in the single slot Action and then calls Java; a later callMsg or callFail
 * message empties the slot and calls the callback with true or false. The tests put this order
 * under strain with a duplicate receiver, stray or empty replies, a newer request, a reply that
 * arrives inside the call, and a request made from within a callback.
 */
#include <algorithm>

#include "PlatformFixture.h"
#include "core/TypeRegistry.h"
#include "game/platform/AD.h"
#include "game/platform/AdShow.h"
#include "game/platform/PlatformTypes.h"

using sky::AD;
using sky::AdAndroidMessage;
using sky::AdvertisingSystem;
using When = sky::ScriptedJavaBridge::When;

namespace {
long Count(const std::vector<std::string>& names, const std::string& name) {
    return std::count(names.begin(), names.end(), name);
}
}  // namespace

TEST_F(PlatformTest, FirstReceiverOfTheRunStaysAndLaterOnesDestroyThemselves) {
    sky::RegisterPlatformTypes(engine().types());
    const std::string scene = R"({"name": "S", "objects": [
        {"name": "AndroidReceiver", "components": [{"type": "AdAndroidMessage"}]}]})";
    ASSERT_EQ(engine().LoadSceneFromText(scene, "start.json", 0).message(), "");
    AdAndroidMessage* first = AdAndroidMessage::Instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(log.Contains("赋值自身instance"));
    EXPECT_TRUE(first->gameObject().persistent());
    EXPECT_EQ(first->initChannel, sky::Channel::Null);

    // The next scene holds its own receiver too.
    ASSERT_EQ(engine().LoadSceneFromText(scene, "menu.json", 1).message(), "");
    Frames();
    EXPECT_TRUE(log.Contains("销毁自身"));
    EXPECT_EQ(AdAndroidMessage::Instance.get(), first);
    EXPECT_EQ(engine().FindObjectsOfType<AdAndroidMessage>().size(), 1u);
    // The second receiver must not announce itself: it gives way to the first without sending
    // onReady again.
    EXPECT_EQ(Count(bridge->CallNames(), "onReady"), 1);

    // Replies still reach the survivor.
    VideoResults video;
    AdvertisingSystem::Control(AD::Video, "unLockWeapon", video.Callback());
    JavaSends("callMsg", "ok");
    EXPECT_EQ(video.got, std::vector<bool>{true});
}

TEST_F(PlatformTest, AVideoReplyCallsItsCallbackOnceWithTheOutcome) {
    struct Case {
        const char* handler;
        const char* text;
        bool watched;
        const char* logLine;
    };
    // A callFail counts as an answer even when its text is empty, unlike callMsg, whose empty form
    // leaves the request pending.
    const Case cases[] = {
        {"callMsg", "ok", true, "接收成功"},
        {"callFail", "no fill", false, "err：no fill"},
        {"callFail", "", false, "err："},
    };
    MakeReceiver();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.handler) + "(" + c.text + ")");
        VideoResults video;
        log.Clear();
        AdvertisingSystem::Control(AD::Video, "buyHelicpoter", video.Callback());
        JavaSends(c.handler, c.text);
        EXPECT_EQ(video.got, std::vector<bool>{c.watched});
        EXPECT_TRUE(log.Contains(c.logLine));
        // Cleared once called: a stray second reply grants nothing more.
        JavaSends("callMsg", "again");
        JavaSends("callFail", "again");
        // The stray callMsg and callFail would each push another value if the callback were still
        // stored. It must be gone for another reason too: it points at video, which dies at the
        // end of this pass.
        EXPECT_EQ(video.got.size(), 1u);
    }
}

TEST_F(PlatformTest, OnlyTheLatestVideoRequestIsAnswered) {
    AdAndroidMessage* receiver = MakeReceiver();
    VideoResults first, second;
    AdvertisingSystem::Control(AD::Video, "buyHelicpoter", first.Callback());
    AdvertisingSystem::Control(AD::TestVideo, "unLockWeapon", second.Callback());
    JavaSends("callMsg", "ok");
    // A second reply shows that requests are not queued: with a queue, one of the two would have
    // reached first.
    JavaSends("callMsg", "ok");
    EXPECT_TRUE(first.got.empty());
    EXPECT_EQ(second.got, std::vector<bool>{true});
    EXPECT_FALSE(receiver->Action);
}

TEST_F(PlatformTest, AnEmptySuccessAndOtherCallsLeaveThePendingVideoInPlace) {
    AdAndroidMessage* receiver = MakeReceiver();
    VideoResults video;
    AdvertisingSystem::Control(AD::Video, "buyHelicpoter", video.Callback());
    JavaSends("callMsg", "");
    sky::AdShow::AdCom();
    AdvertisingSystem::Control(AD::Alert, "text");
    AdvertisingSystem::Control(AD::TestNative);
    AdvertisingSystem::Control(AD::ChannelInfo, [](const sky::ChannelObj&) {});
    // The empty channel reply answers the channel request; the video's callback sits in a slot of
    // its own and is not touched.
    JavaSends("callChannel", "");
    EXPECT_TRUE(video.got.empty());
    ASSERT_TRUE(receiver->Action);
    JavaSends("callMsg", "ok");
    EXPECT_EQ(video.got, std::vector<bool>{true});
}

TEST_F(PlatformTest, RepliesWithNothingPendingOnlyLog) {
    MakeReceiver();
    JavaSends("callMsg", "ok");
    JavaSends("callFail", "late");
    JavaSends("callChannel", "");
    EXPECT_TRUE(log.Contains("接收成功"));
    EXPECT_TRUE(log.Contains("err：late"));
    EXPECT_TRUE(log.Contains("使用默认参数"));
}

TEST_F(PlatformTest, AReplyFromInsideTheCallReachesTheNewCallback) {
    MakeReceiver();
    VideoResults video;
    // With AtOnce the reply is delivered before Control returns, so the callback has to be stored
    // before Java is called; stored afterwards, it would miss its own reply.
    bridge->ReplyTo("ADShowVideo", "callMsg", "ok", When::AtOnce);
    AdvertisingSystem::Control(AD::Video, "buyHelicpoter", video.Callback());
    EXPECT_EQ(video.got, std::vector<bool>{true});
}

TEST_F(PlatformTest, AVideoRequestedFromItsOwnCallbackStaysPending) {
    MakeReceiver();
    VideoResults second;
    bool firstWatched = false;
    // The receiver has to clear its slot before it runs the callback. Cleared afterwards, the slot
    // would lose the unLockWeapon request made in here, and the callFail below would find nothing
    // to call.
    AdvertisingSystem::Control(AD::Video, "buyHelicpoter", [&](bool watched) {
        firstWatched = watched;
        AdvertisingSystem::Control(AD::Video, "unLockWeapon", second.Callback());
    });
    JavaSends("callMsg", "ok");
    EXPECT_TRUE(firstWatched);
    JavaSends("callFail", "closed");
    EXPECT_EQ(second.got, std::vector<bool>{false});
}

TEST_F(PlatformTest, AReplyArrivesOnAFrameAfterItsCall) {
    // Asks for a video on its second frame; made before the receiver, so it runs first each frame.
    struct Shop : sky::Component {
        VideoResults video;
        int frames = 0;
        void OnFrame() override {
            if (++frames == 2) AdvertisingSystem::Control(AD::Video, "buyHelicpoter", video.Callback());
        }
    };
    auto* shop = engine().CreateObject("Shop")->AddComponent<Shop>();
    MakeReceiver();
    bridge->ReplyTo("ADShowVideo", "callMsg", "ok", When::LaterFrame);
    // Frame 1 only counts, and frame 2 makes the request before the receiver has its turn. The
    // reply must still wait then, so it is frame 3 that delivers it.
    Frames(2);
    EXPECT_TRUE(shop->video.got.empty());
    EXPECT_TRUE(bridge->HasUndelivered());
    Frames();
    EXPECT_EQ(shop->video.got, std::vector<bool>{true});
}

TEST_F(PlatformTest, MessagesForAnotherObjectOrAnUnknownHandlerAreDropped) {
    AdAndroidMessage* receiver = MakeReceiver();
    VideoResults video;
    AdvertisingSystem::Control(AD::Video, "buyHelicpoter", video.Callback());
    bridge->Send({"SomeoneElse", "callMsg", "ok"});
    bridge->Send({kReceiver, "callMessage", "ok"});
    Frames();
    // Neither message may use up the pending video, though both carry the text of a success: the
    // first names the wrong object, the second the wrong handler.
    EXPECT_TRUE(video.got.empty());
    EXPECT_TRUE(receiver->Action);
    EXPECT_TRUE(log.ContainsPart("addressed to 'SomeoneElse', which is no receiver"));
    EXPECT_TRUE(log.ContainsPart("'callMessage' for 'AndroidReceiver' has no handler"));
}

TEST_F(PlatformTest, AVideoAskedForBeforeAnyReceiverExistsIsStillCalledAndLogged) {
    VideoResults video;
    AdvertisingSystem::Control(AD::Video, "buyHelicpoter", video.Callback());
    // The Java call is still made; the log line tells that no receiver was there for the reply.
    EXPECT_EQ(bridge->CallNames(), std::vector<std::string>{"ADShowVideo"});
    EXPECT_TRUE(log.ContainsPart("ADShowVideo: no AdAndroidMessage receiver exists"));
}
