/*
 * Pins down how an XML document becomes a list of records. The parser goes from root through Datas
 * to each Data element and fills fields by element name, using the list that the record type
 * returns from Fields(). Unknown elements are skipped, and absent ones leave their field at zero
 * or empty. A document is taken whole or not at all: a single value that does not fit leaves no
 * records, and the error names the element.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/data/TData_Object.h"
#include "game/data/TData_Object_Enchant.h"
#include "game/data/TData_Shop.h"
#include "game/data/TData_Text.h"
#include "game/data/TableXml.h"

namespace {

// The record type is deduced from the output vector, so a caller names it once; the type must
// offer a static Fields().
template <class R>
bool ParseTable(const std::string& xml, std::vector<std::shared_ptr<R>>& out, std::string& error) {
    return TableXml::Parse<R>(xml, R::Fields(), out, error);
}

std::string Doc(const std::string& datas) {
    return "<root><Datas>" + datas + "</Datas></root>";
}

TEST(TableXml, ObjectFieldsInAnyOrderUnknownIgnoredMissingZero) {
    const std::string xml =
        Doc("<Data><show_order>3</show_order><future_field>x</future_field><key>2001</key>"
            "<ability_value>0.25</ability_value><class>4</class><icon_resource>char_01</icon_resource>"
            "<type>2</type></Data>");
    std::vector<std::shared_ptr<TData_Object>> records;
    std::string error;
    ASSERT_TRUE(ParseTable(xml, records, error)) << error;
    ASSERT_EQ(records.size(), 1u);
    const TData_Object& r = *records[0];
    EXPECT_EQ(r.key, 2001);
    EXPECT_EQ(r.type, 2);
    // The element is called class, which is a C++ keyword, so the field it fills has another name.
    EXPECT_EQ(r.mClass, 4);
    EXPECT_FLOAT_EQ(r.ability_value, 0.25f);
    EXPECT_EQ(r.show_order, 3);
    EXPECT_EQ(r.icon_resource, "char_01");
    EXPECT_EQ(r.badge_type, 0);
    EXPECT_EQ(r.cost_qty, 0);
    EXPECT_EQ(r.Name_TextKey, "");
}

// In a shop row the field cost_qty is filled from the element cost_qty_google. The plain cost_qty
// element counts as unknown, so the result is 90 and not 5.
TEST(TableXml, ShopCostComesFromCostQtyGoogle) {
    std::vector<std::shared_ptr<TData_Shop>> records;
    std::string error;
    ASSERT_TRUE(ParseTable(Doc("<Data><key>1</key><cost_qty>5</cost_qty><cost_qty_google>90</cost_qty_google>"
                               "<bonus_type>1</bonus_type></Data>"),
                           records, error));
    EXPECT_EQ(records[0]->cost_qty, 90);
    EXPECT_EQ(records[0]->bonus_type, 1);
    EXPECT_EQ(records[0]->badge_type, 0);
}

struct ValueCase {
    const char* element;
    const char* value;
    bool loads;
};

// GoogleTest finds this overload through the namespace of ValueCase, so it must stay beside the
// struct. It makes a case print as type='256' instead of as raw bytes.
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.element << "='" << c.value << "'";
}

class ObjectValueFit : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ObjectValueFit, WholeFileFailsWhenAValueDoesNotFit) {
    const ValueCase c = GetParam();
    // The first record is valid and the second carries the tested value, so a failing case also
    // shows that a good record read earlier is thrown away.
    const std::string xml = Doc(std::string("<Data><key>1</key></Data><Data><") + c.element + ">" + c.value +
                                "</" + c.element + "></Data>");
    std::vector<std::shared_ptr<TData_Object>> records;
    std::string error;
    EXPECT_EQ(ParseTable(xml, records, error), c.loads) << c.element << "=" << c.value;
    if (c.loads) {
        EXPECT_EQ(records.size(), 2u);
    } else {
        EXPECT_TRUE(records.empty());  // nothing of the file is taken
        EXPECT_NE(error.find(c.element), std::string::npos) << error;
    }
}

// The type field holds 0 to 255 and key a signed 32-bit number, so each limit is tried together
// with the value just past it. Blanks around a number and a plus sign are accepted, trailing
// characters are not. 1e60 is beyond the largest float, about 3.4e38, and a decimal comma is
// refused. An empty value fails for a number but is a valid string.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectValueFit,
    ::testing::Values(ValueCase{"type", "255", true}, ValueCase{"type", "256", false},
                      ValueCase{"type", "300", false}, ValueCase{"type", "-1", false},
                      ValueCase{"type", " 7\r\n", true}, ValueCase{"type", "+7", true},
                      ValueCase{"key", "2147483647", true}, ValueCase{"key", "2147483648", false},
                      ValueCase{"key", "-2147483648", true}, ValueCase{"key", "12a", false},
                      ValueCase{"key", "a", false}, ValueCase{"key", "", false},
                      ValueCase{"key", "1.5", false}, ValueCase{"ability_value", "0.05", true},
                      ValueCase{"ability_value", "1e3", true}, ValueCase{"ability_value", "0,05", false},
                      ValueCase{"ability_value", "1e60", false}, ValueCase{"ability_value", "nan", false},
                      ValueCase{"ability_value", "", false}, ValueCase{"Name_TextKey", "", true},
                      ValueCase{"icon_resource", "12a", true}));

// ParseFloat reports success through its result and hands the number back through the reference,
// so it can be called without a document.
TEST(TableXml, FloatIgnoresLocaleAndReadsDot) {
    float v = 0;
    ASSERT_TRUE(TableXml::ParseFloat("2.9", v));
    EXPECT_FLOAT_EQ(v, 2.9f);
    ASSERT_TRUE(TableXml::ParseFloat("-0.5", v));
    EXPECT_FLOAT_EQ(v, -0.5f);
}

TEST(TableXml, DocumentShape) {
    std::vector<std::shared_ptr<TData_Text>> records;
    std::string error;
    EXPECT_FALSE(ParseTable("<table><Datas><Data><key>a</key></Data></Datas></table>", records, error));
    // The error names the outer element that was found in place of root.
    EXPECT_NE(error.find("table"), std::string::npos);
    // A default namespace on root is enough to have the document refused, even with the right
    // element names.
    EXPECT_FALSE(ParseTable("<root xmlns=\"urn:x\"><Datas/></root>", records, error));
    EXPECT_FALSE(ParseTable("<root><Datas><Data><key>a</key></Data>", records, error));  // unclosed
    EXPECT_FALSE(ParseTable("", records, error));

    // A well-formed document without records is a success, unlike the empty string above, which is
    // no XML document at all.
    ASSERT_TRUE(ParseTable("<root/>", records, error));  // no Datas: no records
    EXPECT_TRUE(records.empty());
    ASSERT_TRUE(ParseTable("<root><Datas/></root>", records, error));
    EXPECT_TRUE(records.empty());
    // Only Data elements directly inside Datas count: the one under Other is passed over, and so
    // is the Note beside the real record.
    ASSERT_TRUE(
        ParseTable("<root><Other><Data><key>x</key></Data></Other><Datas><Note/><Data><key>y</key></Data>"
                   "</Datas></root>",
                   records, error));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->key, "y");
}

// The parser does not judge keys. It returns both records in file order, which lets the tables
// decide that the first one wins.
TEST(TableXml, KeepsDuplicatesInFileOrder) {
    std::vector<std::shared_ptr<TData_Text>> records;
    std::string error;
    ASSERT_TRUE(ParseTable(Doc("<Data><key>k</key><text_en>first</text_en></Data>"
                               "<Data><key>k</key><text_en>second</text_en></Data>"),
                           records, error));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->text_en, "first");
    EXPECT_EQ(records[1]->text_en, "second");
}

// The byte order mark and the indentation must not disturb parsing. Inside a text, XML turns a
// CRLF into a single line feed and &amp; into an ampersand, hence the expected "Two\nlines &
// more".
TEST(TableXml, KoreanWithBomAndCrlfComesThroughIntact) {
    const std::string xml =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<root>\r\n  <Datas>\r\n    <Data>\r\n"
        "      <key>Best_Scroe</key>\r\n      <text_kr>최고 점수</text_kr>\r\n"
        "      <text_en>Two\r\nlines &amp; more</text_en>\r\n    </Data>\r\n  </Datas>\r\n</root>\r\n";
    std::vector<std::shared_ptr<TData_Text>> records;
    std::string error;
    ASSERT_TRUE(ParseTable(xml, records, error)) << error;
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->key, "Best_Scroe");
    EXPECT_EQ(records[0]->text_kr, "최고 점수");
    EXPECT_EQ(records[0]->text_en, "Two\nlines & more");
}

TEST(TableXml, EnchantRecord) {
    std::vector<std::shared_ptr<TData_Object_Enchant>> records;
    std::string error;
    ASSERT_TRUE(
        ParseTable(Doc("<Data><object_type>2</object_type><level>5</level><enchant_cost_type>1"
                       "</enchant_cost_type><ability_stack>0.05</ability_stack><cost_type>3</cost_type>"
                       "<cost_qty>2</cost_qty></Data>"),
                   records, error));
    const TData_Object_Enchant& r = *records[0];
    // enchant_cost_type and cost_type are separate fields; the values 1 and 3 would show a mix-up.
    EXPECT_EQ(r.enchant_cost_type, 1);
    EXPECT_EQ(r.level, 5);
    EXPECT_EQ(r.object_type, 2);
    EXPECT_FLOAT_EQ(r.ability_stack, 0.05f);
    EXPECT_EQ(r.cost_type, 3);
    EXPECT_EQ(r.cost_qty, 2);
}

}  // namespace
