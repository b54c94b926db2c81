/*
 * Checks how the receiver takes a callChannel reply: a good one replaces the held channel settings
 * and answers the waiting callback, an empty one answers with the settings already held, and a
 * malformed one changes neither. The usual path is Ask, which stores a callback that fills got,
 * and then JavaSends, which delivers the reply on a frame. Results are read from got, from the
 * receiver's own fields through Held, and from the log.
 */
#include <optional>

#include "PlatformFixture.h"
#include "game/platform/AD.h"
#include "game/platform/ChannelPanel.h"

using sky::AD;
using sky::AdvertisingSystem;
using sky::Channel;
using sky::ChannelObj;

namespace {

const char* kXiaomi =
    R"({"channelName": "xiaomi", "mail": "help@skyhook.example", "moreGames": true, "ysclBtn": true, "showMail": true})";
const ChannelObj kXiaomiObj{Channel::xiaomi, "help@skyhook.example", true, true, true};

// Gathers the receiver's separate fields into one value so that a single comparison covers them;
// the order in the braces must match the member order of ChannelObj.
ChannelObj Held(const sky::AdAndroidMessage& r) {
    return {r.initChannel, r.mail, r.moreGames, r.ysclBtn, r.showMail};
}

}  // namespace

class ChannelReplyTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        receiver = MakeReceiver();
    }
    void Ask() {
        // The callback writes to the fixture, so got stays empty until a reply is really handed
        // over; that is how the tests tell no answer from an answer with default values.
        AdvertisingSystem::Control(AD::ChannelInfo, [this](const ChannelObj& c) { got = c; });
    }
    sky::AdAndroidMessage* receiver = nullptr;
    std::optional<ChannelObj> got;
};

TEST_F(ChannelReplyTest, AFullReplyIsHeldAndHandedToTheCallback) {
    Ask();
    JavaSends("callChannel", kXiaomi);
    EXPECT_EQ(got, kXiaomiObj);
    EXPECT_EQ(Held(*receiver), kXiaomiObj);
    EXPECT_FALSE(receiver->ActionCh);
    EXPECT_TRUE(log.Contains(std::string(" callChannel 接收成功:") + kXiaomi));
}

TEST_F(ChannelReplyTest, AnEmptyReplyHandsOnTheHeldValues) {
    Ask();
    JavaSends("callChannel", "");
    EXPECT_EQ(got, ChannelObj{});  // nothing received yet: Null, no mail, all hidden
    JavaSends("callChannel", kXiaomi);
    // Emptied so that the check below proves that the empty reply itself handed on the settings
    // held since the full one.
    got.reset();
    Ask();
    JavaSends("callChannel", "");
    EXPECT_EQ(got, kXiaomiObj);
    EXPECT_TRUE(log.Contains("使用默认参数"));
}

TEST_F(ChannelReplyTest, AMalformedReplyKeepsTheSettingsAndTheCallbackWaiting) {
    struct Case {
        const char* reply;
        const char* names;  // part of the logged reason
    };
    // Cases run from text that is no JSON document (with a stray tail, or the byte 0xff, which
    // valid UTF-8 never contains) to a wrong top-level type and then to members that are missing,
    // of the wrong type or outside the known names. Channel names are case-sensitive: "Xiaomi" is
    // rejected though "xiaomi" is good.
    const Case cases[] = {
        {"xiaomi", "not JSON"},
        {R"({"channelName": "vivo", "mail": "a")", "not JSON"},
        {R"({"channelName": "vivo"} trailing)", "not JSON"},
        {"{\"channelName\": \"vivo\xff\"}", "not JSON"},
        {"[1, 2]", "a JSON array where an object was expected"},
        {"null", "a JSON null where an object was expected"},
        {R"("vivo")", "a JSON string where an object was expected"},
        {R"({"mail": "a", "moreGames": true, "ysclBtn": true, "showMail": true})", R"(member "channelName" is missing)"},
        {R"({"channelName": 6, "mail": "a", "moreGames": true, "ysclBtn": true, "showMail": true})",
         R"(member "channelName" is a number, expected a string)"},
        {R"({"channelName": "Xiaomi", "mail": "a", "moreGames": true, "ysclBtn": true, "showMail": true})",
         R"("channelName" "Xiaomi" is not one of Null, vivo)"},
        {R"({"channelName": "oppo", "moreGames": true, "ysclBtn": true, "showMail": true})", R"(member "mail" is missing)"},
        {R"({"channelName": "oppo", "mail": null, "moreGames": true, "ysclBtn": true, "showMail": true})",
         R"(member "mail" is a null, expected a string)"},
        {R"({"channelName": "oppo", "mail": "a", "moreGames": "true", "ysclBtn": true, "showMail": true})",
         R"(member "moreGames" is a string, expected a boolean)"},
        {R"({"channelName": "oppo", "mail": "a", "moreGames": false, "ysclBtn": 1, "showMail": true})",
         R"(member "ysclBtn" is a number, expected a boolean)"},
        {R"({"channelName": "oppo", "mail": "a", "moreGames": false, "ysclBtn": false})", R"(member "showMail" is missing)"},
    };
    // A good reply comes first so that the held settings differ from the defaults; otherwise a
    // rejection that wiped them would look the same as one that kept them.
    JavaSends("callChannel", kXiaomi);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        got.reset();
        log.Clear();
        Ask();
        JavaSends("callChannel", c.reply);
        EXPECT_FALSE(got.has_value());
        EXPECT_TRUE(receiver->ActionCh);
        EXPECT_EQ(Held(*receiver), kXiaomiObj);  // not even the members before the fault are taken
        EXPECT_TRUE(log.ContainsPart("channel reply rejected, the channel settings are kept: "));
        EXPECT_TRUE(log.ContainsPart(c.names)) << "log: " << (log.lines().empty() ? "" : log.lines().back());
    }
    // The waiting callback is answered by the next good reply.
    JavaSends("callChannel", R"({"channelName": "Null", "mail": "", "moreGames": false, "ysclBtn": false, "showMail": false})");
    // Got was reset before the last Ask of the loop, so the default values here must come from
    // this reply and not from an earlier one.
    EXPECT_EQ(got, ChannelObj{});
}

TEST_F(ChannelReplyTest, UnknownMembersAreIgnoredWithOneLine) {
    Ask();
    JavaSends("callChannel",
              R"({"channelName": "huawei_o", "mail": "m", "moreGames": false, "ysclBtn": true, "showMail": false, "ads": 3, "v": "2"})");
    EXPECT_EQ(got, (ChannelObj{Channel::huawei_o, "m", false, true, false}));
    EXPECT_TRUE(log.Contains(R"(channel reply: ignored unknown members "ads", "v")"));
}

TEST_F(ChannelReplyTest, EveryChannelRequestReplacesTheWaitingCallback) {
    int firstCalls = 0;
    AdvertisingSystem::Control(AD::ChannelInfo, [&](const ChannelObj&) { ++firstCalls; });
    Ask();
    JavaSends("callChannel", kXiaomi);
    JavaSends("callChannel", kXiaomi);
    // Ask replaced the counting callback before a reply came, so neither of the two replies
    // reaches it.
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(got, kXiaomiObj);
}

namespace {
struct Panel : sky::ChannelPanel {
    std::vector<ChannelObj> shown;
    void ShowChannel(const ChannelObj& c) override { shown.push_back(c); }
};
}  // namespace

TEST_F(ChannelReplyTest, APanelGetsTheReplyOnlyWhileItExists) {
    auto* kept = engine().CreateObject("Panel")->AddComponent<Panel>();
    kept->RequestChannelInfo();
    JavaSends("callChannel", kXiaomi);
    EXPECT_EQ(kept->shown, std::vector<ChannelObj>{kXiaomiObj});

    // A scene change took the panel away before the reply came.
    sky::GameObject* goneObject = engine().CreateObject("Panel2");
    goneObject->AddComponent<Panel>()->RequestChannelInfo();
    engine().Destroy(goneObject);
    Frames();
    EXPECT_NO_FATAL_FAILURE(JavaSends("callChannel", kXiaomi));
    // The request is used up although its panel is gone: the reply clears ActionCh instead of
    // leaving a callback made for a destroyed component.
    EXPECT_FALSE(receiver->ActionCh);
}

TEST(ChannelPanelText, EmailLineFollowsTheLanguage) {
    EXPECT_EQ(sky::ChannelPanel::EmailLine("", false), "Email:");
    EXPECT_EQ(sky::ChannelPanel::EmailLine("", true), "客服邮箱:");
    EXPECT_EQ(sky::ChannelPanel::EmailLine("a@b.cn", true), "客服邮箱:a@b.cn");
}
