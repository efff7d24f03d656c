/*
 * Checks the text form of a save record in both directions. ToJson writes the members in a fixed
 * order on one line, empty lists included; ParseSaveObject accepts them in another order, skips
 * unknown ones and leaves absent ones at their defaults. A parse that fails reports a problem and
 * hands back a default record, so ok has to be tested before the record is used.
 */
#include "progress/save_object.hpp"

#include <gtest/gtest.h>

namespace game {
namespace {

SaveObject exampleRecord() {
    SaveObject record;
    record.PlayerCurrency = 120;
    record.NumberOfInitialCustomers = 2;
    record.Tables = {true, false, false};
    record.CurrentlyUsedTables = {true, false, false};
    record.Decorations = {false, true};
    record.Floors = {false, false};
    record.CanPlayMusic = true;
    record.CanPlaySFX = true;
    return record;
}

TEST(SaveObjectTest, ExampleRecordIsOneCompactLineInMemberOrder) {
    EXPECT_EQ(ToJson(exampleRecord()),
              R"({"PlayerCurrency":120,"NumberOfInitialCustomers":2,"Tables":[true,false,false],)"
              R"("CurrentlyUsedTables":[true,false,false],"Decorations":[false,true],"Floors":[false,false],)"
              R"("CanPlayMusic":true,"CanPlaySFX":true})");
}

TEST(SaveObjectTest, NewRecordHasEmptyListsAndSwitchesOff) {
    EXPECT_EQ(ToJson(SaveObject{}),
              R"({"PlayerCurrency":0,"NumberOfInitialCustomers":0,"Tables":[],"CurrentlyUsedTables":[],)"
              R"("Decorations":[],"Floors":[],"CanPlayMusic":false,"CanPlaySFX":false})");
}

TEST(SaveObjectTest, NegativeAndExtremeCountersRoundTrip) {
    SaveObject record = exampleRecord();
    // The smallest int is built by subtraction because 2147483648 does not fit in an int, so
    // writing it with a minus sign would give a wider type.
    record.PlayerCurrency = -2147483647 - 1;
    record.NumberOfInitialCustomers = 2147483647;
    const std::string text = ToJson(record);
    EXPECT_NE(text.find(R"("PlayerCurrency":-2147483648,)"), std::string::npos);
    ParsedSave parsed = ParseSaveObject(text);
    ASSERT_TRUE(parsed.ok()) << parsed.problem;
    EXPECT_EQ(parsed.record, record);
}

TEST(SaveObjectTest, ParseKeepsListLengthsAndIgnoresUnknownMembers) {
    // Floors comes before PlayerCurrency here, the reverse of what ToJson writes, and its four
    // entries are neither cut nor padded.
    ParsedSave parsed =
        ParseSaveObject(R"({"Floors":[true,false,true,false],"Extra":{"a":1},"PlayerCurrency":7})");
    ASSERT_TRUE(parsed.ok()) << parsed.problem;
    SaveObject expected;
    expected.PlayerCurrency = 7;
    expected.Floors = {true, false, true, false};
    EXPECT_EQ(parsed.record, expected);
}

TEST(SaveObjectTest, ParseAcceptsWhitespaceAroundMembers) {
    ParsedSave parsed = ParseSaveObject("{ \"CanPlaySFX\" : true }\n");
    ASSERT_TRUE(parsed.ok()) << parsed.problem;
    EXPECT_TRUE(parsed.record.CanPlaySFX);
}

TEST(SaveObjectTest, ParseRejectsBadTextAndWrongTypes) {
    // problemMentions is a part of the message that must appear: the member at fault, or what is
    // wrong with the text as a whole.
    struct Case {
        const char* text;
        const char* problemMentions;
    };
    // The two long numbers are one past either end of the int range; -2147483648 and 2147483647
    // themselves round-trip above.
    const Case cases[] = {
        {"", "JSON"},
        {"{\"PlayerCurrency\":1", "JSON"},
        {"[1,2]", "object"},
        {R"({"PlayerCurrency":"120"})", "PlayerCurrency"},
        {R"({"PlayerCurrency":1.5})", "PlayerCurrency"},
        {R"({"PlayerCurrency":2147483648})", "PlayerCurrency"},
        {R"({"NumberOfInitialCustomers":-2147483649})", "NumberOfInitialCustomers"},
        {R"({"Tables":true})", "Tables"},
        {R"({"Decorations":[true,1]})", "Decorations"},
        {R"({"CanPlayMusic":1})", "CanPlayMusic"},
        {R"({"CanPlaySFX":null})", "CanPlaySFX"},
    };
    for (const Case& c : cases) {
        ParsedSave parsed = ParseSaveObject(c.text);
        EXPECT_FALSE(parsed.ok()) << c.text;
        EXPECT_NE(parsed.problem.find(c.problemMentions), std::string::npos)
            << c.text << ": " << parsed.problem;
        // No half-read values: the cut-off text with a PlayerCurrency of 1 still gives a currency
        // of 0.
        EXPECT_EQ(parsed.record, SaveObject{}) << c.text;
    }
}

}  // namespace
}  // namespace game
