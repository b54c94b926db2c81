/*
 * Pins down the text form of the save document in both directions. The first tests cover single
 * values: floats, integers, booleans and dates. The next ones cover the writer and the reader for
 * the JSON around them, and the last one the dogtag records stored as strings. Writing gives one
 * exact form, while parsing also takes several other spellings and reports failure through an
 * empty result. Decode is the tolerant way in, and DecodeStrict adds checks for repeated keys and
 * trailing text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/profile/DogtagData.h"
#include "game/profile/SaveDocumentReader.h"
#include "game/profile/SaveDocumentWriter.h"
#include "game/profile/SaveValueText.h"

namespace sky {
namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono;

// Floats are rounded to seven significant digits without trailing zeros. Exponent form starts at
// 1E+07 and below 0.00001, with a sign and at least two exponent digits.
TEST(SaveFloatText, GeneralFormWithSevenDigits) {
    // 9999999.5f is already 10000000 as a float, because neighbouring floats are 1 apart there,
    // hence "1E+07". 12345678 has eight digits and is rounded to 1.234568E+07.
    const std::pair<float, const char*> cases[] = {
        {125.5f, "125.5"},          {std::numeric_limits<float>::max(), "3.402823E+38"},
        {0.0f, "0"},                {7.0f, "7"},
        {1234567.0f, "1234567"},    {10000000.0f, "1E+07"},
        {12345678.0f, "1.234568E+07"}, {9999999.5f, "1E+07"},
        {0.1f, "0.1"},              {99.5f, "99.5"},
        {0.0001f, "0.0001"},        {0.00001f, "0.00001"},
        {0.000001f, "1E-06"},       {-2.5f, "-2.5"},
        {123.456789f, "123.4568"},  {1.5e-20f, "1.5E-20"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(SaveValueText::Float(value), text) << value;
}

TEST(SaveFloatText, NeverCompletedMarkerReadsBackBelowTheMarkerAndAboveAnyTime) {
    // Seven digits cut the largest float, about 3.4028235E+38, down to 3.402823E+38. After a load
    // the marker therefore no longer equals max(), so code has to recognise it by size and not by
    // equality.
    const auto back = SaveValueText::ParseFloat(SaveValueText::Float(std::numeric_limits<float>::max()));
    ASSERT_TRUE(back);
    EXPECT_LT(*back, std::numeric_limits<float>::max());
    EXPECT_GT(*back, 1e30f);
}

TEST(SaveValueParsing, NumbersInTheInvariantCultureAndACommaDecimal) {
    EXPECT_EQ(SaveValueText::ParseFloat("125.5"), 125.5f);
    // A single comma is read as the decimal point. Commas are not thousands separators, so a text
    // with two of them is refused.
    EXPECT_EQ(SaveValueText::ParseFloat("125,5"), 125.5f);
    EXPECT_EQ(SaveValueText::ParseFloat(" -3.5E+2 "), -350.0f);
    EXPECT_EQ(SaveValueText::ParseFloat("+1"), 1.0f);
    EXPECT_FALSE(SaveValueText::ParseFloat("1,000,5"));
    // C library parsers such as strtof accept "inf"; here it is refused, so no infinite value can
    // come from a save.
    EXPECT_FALSE(SaveValueText::ParseFloat("inf"));
    EXPECT_FALSE(SaveValueText::ParseFloat("abc"));
    EXPECT_FALSE(SaveValueText::ParseFloat(""));
    EXPECT_FALSE(SaveValueText::ParseFloat("1e39"));  // beyond a 32-bit float

    EXPECT_EQ(SaveValueText::ParseInt(" 42 "), 42);
    EXPECT_EQ(SaveValueText::ParseInt("-7"), -7);
    EXPECT_EQ(SaveValueText::ParseInt("+7"), 7);
    EXPECT_FALSE(SaveValueText::ParseInt("12.5"));
    // One more than the 32-bit maximum is refused rather than wrapped or cut.
    EXPECT_FALSE(SaveValueText::ParseInt("2147483648"));
    // Float writes large values in exponent form, but ParseInt does not read that form, even for a
    // whole number.
    EXPECT_FALSE(SaveValueText::ParseInt("1E+09"));
    EXPECT_FALSE(SaveValueText::ParseInt("+-1"));

    // Case does not matter, but digits are no booleans.
    EXPECT_EQ(SaveValueText::ParseBool("TRUE"), true);
    EXPECT_EQ(SaveValueText::ParseBool("False"), false);
    EXPECT_FALSE(SaveValueText::ParseBool("1"));
}

// Fields are range-checked and not rolled over: 30 February, hour 25, an unknown AM/PM mark and a
// five-digit year all fail.
TEST(SaveDateText, MonthDayYearBothWays) {
    const DateTime t = local_days{year{2026} / 12 / 17} + hours{15} + minutes{35} + seconds{50};
    EXPECT_EQ(SaveValueText::Date(t), "12/17/2026 15:35:50");
    // The zero date is 1 January of year 1, written with the year padded to four digits, and it
    // reads back as the same value.
    EXPECT_EQ(SaveValueText::Date(kZeroDate), "01/01/0001 00:00:00");
    EXPECT_EQ(SaveValueText::ParseDate("12/17/2026 15:35:50"), t);
    EXPECT_EQ(SaveValueText::ParseDate("01/01/0001 00:00:00"), kZeroDate);

    // Parts left out count as zero: without seconds the result is 50 seconds before t, and a bare
    // date means midnight.
    const std::pair<const char*, DateTime> lenient[] = {
        {"12/17/2026 3:35:50 PM", t},
        {"12/17/2026 15:35", t - seconds{50}},
        {"12/17/2026", local_days{year{2026} / 12 / 17}},
        {"2026-12-17 15:35:50", t},
        {"2026-12-17T15:35:50", t},
    };
    for (auto [text, expected] : lenient) EXPECT_EQ(SaveValueText::ParseDate(text), expected) << text;

    // A day-first date does not pass as month/day.
    for (const char* bad : {"17/12/2026 15:35:50", "02/30/2026", "12/17/2026 25:00:00", "yesterday", "",
                            "12/17/2026 15:35:50 XM", "12/17/10000"})
        EXPECT_FALSE(SaveValueText::ParseDate(bad)) << bad;
}

TEST(SaveDocumentWriter, TextForm) {
    // An ordered object keeps its insertion order, so the same fields give the same text each
    // time.
    Json doc = Json::object();
    doc["a"] = "1";
    doc["list"] = Json::array({"x", "y"});
    doc["empty"] = Json::array();
    doc["nested"] = Json::object({{"k", Json::array({Json(nullptr), true, false, 2.5})}});
    // Items are separated by a comma and a space, but no space follows a colon. The comparison is
    // exact, so a change in spacing fails here.
    EXPECT_EQ(SaveDocumentWriter::Encode(doc),
              R"({"a":"1", "list":["x", "y"], "empty":[], "nested":{"k":[null, true, false, 2.5]}})");
    EXPECT_EQ(SaveDocumentWriter::Encode(Json::object()), "{}");
}

// What survives is printable ASCII plus the short escapes. Other control characters, 0x7F and both
// bytes of the accented letter are dropped without an error, so such text does not come back
// unchanged after a save. The last case passes its length, 5, because the zero byte would
// otherwise end the string at "nul".
TEST(SaveDocumentWriter, EscapesAndDropsWhatItCannotWrite) {
    const std::pair<std::string, std::string> cases[] = {
        {"quote\" back\\", R"("quote\" back\\")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {"a/b", R"("a/b")"},
        {std::string("x\x01y\x1f\x7fz"), R"("xyz")"},
        {"caf\xc3\xa9 1.0", R"("caf 1.0")"},
        {std::string("nul\0!", 5), R"("nul!")"},
    };
    for (const auto& [text, written] : cases) EXPECT_EQ(SaveDocumentWriter::Encode(Json(text)), written);
}

TEST(SaveDocumentWriter, FailsOnAValueWithoutTextForm) {
    Json doc = Json::object();
    doc["ok"] = "1";
    // One value that cannot be written fails the whole document; the good field next to it is not
    // written alone.
    doc["blob"] = Json::binary({1, 2, 3});
    EXPECT_FALSE(SaveDocumentWriter::Encode(doc));
}

TEST(SaveDocumentReader, AcceptsJsonAndIgnoresTextAfterTheValue) {
    auto doc = SaveDocumentReader::Decode(" {\"a\" :\t[\"x\\/y\", 1, 2.5e1, true, null, \"\\u0041\"]}\r\n trailing {");
    ASSERT_TRUE(doc);
    ASSERT_TRUE(doc->is_object());
    const Json& a = (*doc)["a"];
    EXPECT_EQ(a[0], "x/y");
    // A number without a fraction is read as a float too, so callers must not expect an integer
    // type.
    EXPECT_TRUE(a[1].is_number_float());
    EXPECT_EQ(a[1].get<float>(), 1.0f);
    EXPECT_EQ(a[2].get<float>(), 25.0f);
    EXPECT_EQ(a[3], true);
    EXPECT_TRUE(a[4].is_null());
    EXPECT_EQ(a[5], "A");
    // When a key is repeated, the last value wins.
    EXPECT_EQ(SaveDocumentReader::Decode("{\"k\":\"1\", \"k\":\"2\"}")->at("k"), "2");
}

TEST(SaveDocumentReader, GivesNothingForEmptyOrBrokenText) {
    for (const char* bad : {"", "   ", "{", "{\"a\":}", "{\"a\" \"b\"}", "[1, 2", "nul", "{\"a\":\"1\",}", "\"open"}) {
        const auto doc = SaveDocumentReader::Decode(bad);
        EXPECT_FALSE(doc) << bad;
        // "saveData" is the name used in messages when the caller passes none. Empty and blank
        // texts count as broken as well.
        EXPECT_NE(doc.message().find("saveData: not JSON"), std::string::npos) << doc.message();
    }
}

TEST(SaveDocumentReader, RefusesDeepNestingAndOversizeTextByName) {
    // Without a limit, 200000 open brackets could exhaust the stack of a recursive parser. The
    // first text is never closed and still gets the nesting message, so depth is checked while
    // reading and not after the end is found.
    const std::string deep(200000, '[');
    for (const std::string& text : {deep, deep + std::string(200000, ']'),
                                    "{\"MON\":\"1\", \"DTD\":" + deep + std::string(200000, ']') + "}"}) {
        const auto doc = SaveDocumentReader::Decode(text, "in.json");
        ASSERT_FALSE(doc);
        EXPECT_NE(doc.message().find("in.json"), std::string::npos) << doc.message();
        EXPECT_NE(doc.message().find("nested more than 16 levels deep"), std::string::npos) << doc.message();
    }
    // The message names the top-level field being read when the limit was passed.
    EXPECT_NE(SaveDocumentReader::Decode("{\"DTD\":" + deep + "}").message().find("field 'DTD'"), std::string::npos);
    // Sixteen levels are still accepted; the limit refuses the seventeenth.
    EXPECT_TRUE(SaveDocumentReader::Decode(std::string(16, '[') + std::string(16, ']')));

    // The value alone is kMaxBytes long, so the key and quotes push the whole text over the limit.
    const std::string huge = "{\"Ver\":\"" + std::string(SaveDocumentReader::kMaxBytes, 'x') + "\"}";
    EXPECT_NE(SaveDocumentReader::Decode(huge).message().find("far more than a save document holds"),
              std::string::npos);
}

TEST(SaveDocumentReader, StrictReadingRefusesRepeatedKeysAndTrailingText) {
    struct Case {
        const char* text;
        const char* message;  // empty: accepted
    };
    // Line ends and spaces after the document are allowed. In the byte 13 case the first object
    // takes 11 bytes and the space is the twelfth, so the second object starts at byte 13, counted
    // from 1. A repeat inside a nested object is reported under its top-level field.
    const Case cases[] = {
        {R"({"MON":"1", "AL":"2"})", ""},
        {"{\"MON\":\"1\"}\r\n  ", ""},
        {R"({"MON":"1", "MON":"2"})", "field 'MON': the key \"MON\" appears more than once"},
        {R"({"DTD":[{"a":1, "a":2}]})", "field 'DTD': the key \"a\" appears more than once"},
        {R"({"MON":"1"} {"MON":"2"})", "text after the end of the document (at byte 13)"},
        {R"({"MON":"1"}x)", "text after the end of the document"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto doc = SaveDocumentReader::DecodeStrict(c.text, "in.json");
        EXPECT_TRUE(SaveDocumentReader::Decode(c.text));  // the game's own reading takes them all
        if (!*c.message) {
            EXPECT_TRUE(doc) << doc.message();
            continue;
        }
        ASSERT_FALSE(doc);
        EXPECT_NE(doc.message().find(c.message), std::string::npos) << doc.message();
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the given name.
        EXPECT_EQ(doc.message().rfind("in.json: ", 0), 0u) << doc.message();
    }
}

// The level comes first, then the places in their stored order. A record without places is the
// bare level with no comma, so a trailing comma makes the text invalid.
TEST(DogtagText, RoundTrips) {
    const std::pair<DogtagData, const char*> cases[] = {
        {DogtagData(7, {2, 0}), "7,2,0"},
        {DogtagData(12, {}), "12"},
        {DogtagData(3, {4, 3, 2, 1, 0}), "3,4,3,2,1,0"},
    };
    for (const auto& [data, text] : cases) {
        EXPECT_EQ(data.ToString(), text);
        EXPECT_EQ(DogtagData::FromString(text), data);
    }
    for (const char* bad : {"", "7,", "7,x", ",1", "a"}) EXPECT_FALSE(DogtagData::FromString(bad)) << bad;
}

}  // namespace
}  // namespace sky
