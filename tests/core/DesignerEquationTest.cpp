/*
 * Tests the designer equation parsers for float algebra and boolean conditions: each test parses
 * text against a variable source, evaluates it, and checks the value and the order in which
 * variables were asked for. Variables answers by name and records every lookup. SlotVariables and
 * KeptVariables add slot and address lookups, so the same formulas can be checked against by-name
 * lookups and against a tree built directly by BuildEquationTree. ParseEquation must succeed
 * before calling the equation, and these tests expect it to evaluate to the type's default value
 * after a parse that fails.
 */
#include "core/DesignerEquationLoader.h"
#include "core/DesignerEquation_Algebra.h"
#include "core/DesignerEquation_Boolean.h"
#include "core/EqProgram.h"
#include "core/EquationInterface.h"
#include "engine/LoadTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Records.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace GAME::Test {
namespace {

// Answers designer variables from a map and records each name asked for, in order, so tests can
// check which operands were evaluated and when.
template <typename T> class Variables final : public EquationInterface<T> {
public:
    Variables(std::initializer_list<std::pair<const std::string, T>> values = {}) : values(values)
    {}

    bool GetDesignerVariable(const char* name, T& value) override
    {
        // Reset first so that a miss hands back T(), that is 0.0f or false, which is the value the
        // equations are expected to read for unknown names.
        value = T();
        // Recorded before the lookup, so names that are not found still appear in asked.
        asked.push_back(name);
        const auto found = values.find(name);
        if (found == values.end())
            return false;
        value = found->second;
        return true;
    }

    std::map<std::string, T> values;
    std::vector<std::string> asked;
};

constexpr float kInf = std::numeric_limits<float>::infinity();

// Parse failure is reported with its text through EXPECT_TRUE, but the equation is still evaluated
// so the test carries on.
float Eval(const std::string& text, Variables<float>& variables)
{
    DesignerEquation_Algebra equation;
    EXPECT_TRUE(equation.ParseEquation(text.c_str(), &variables)) << text;
    return equation();
}

float Eval(const std::string& text)
{
    // An empty source, so any name in the text is unknown.
    Variables<float> none;
    return Eval(text, none);
}

bool Eval(const std::string& text, Variables<bool>& variables)
{
    DesignerEquation_Boolean equation;
    EXPECT_TRUE(equation.ParseEquation(text.c_str(), &variables)) << text;
    return equation();
}

template <typename T, size_t N>
void ExpectValues(Variables<T>& variables, const std::pair<const char*, T> (&cases)[N])
{
    // All cases share one source, so its asked list keeps growing across them.
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Eval(text, variables), expected) << text;
}

template <class Equation, typename T> bool Parses(const std::string& text)
{
    // A fresh equation and empty source for each call; only whether the text parses matters.
    Variables<T> none;
    return Equation().ParseEquation(text.c_str(), &none);
}
constexpr auto AlgebraParses = Parses<DesignerEquation_Algebra, float>;
constexpr auto BooleanParses = Parses<DesignerEquation_Boolean, bool>;

// Nested(2, "x") gives "((x))".
std::string Nested(int depth, const std::string& inside)
{
    return std::string(depth, '(') + inside + std::string(depth, ')');
}

TEST(DesignerEquationAlgebra, ComputesEachOperatorInSinglePrecision)
{
    // 16777216 is 2^24, so in single precision 16777216+1 rounds back to 16777216.
    Variables<float> x{{"x", 1.1f}};
    const std::pair<const char*, float> operators[] = {
        {"2*(3+4)", 14.0f},   {"2^3", 8.0f},    {"10/4", 2.5f},
        {"1.5*2", 3.0f},      {"1 + 2", 3.0f},  {"16777216+1", 16777216.0f},
        {"x^2", 1.1f * 1.1f}, {"(0-3)^2", 9.0f}};
    ExpectValues(x, operators);

    // Infinity and NaN results come back without any log line.
    LogCapture capture;
    EXPECT_EQ(Eval("1/0"), kInf);
    EXPECT_TRUE(std::isnan(Eval("0/0")));
    EXPECT_TRUE(std::isnan(Eval("(0-1)^0.5")));
    EXPECT_TRUE(capture.GetLines().empty());
}

// There is no operator precedence: at top level, text after the first operator pair is dropped, so
// "a+b*c" with 1, 2 and 3 is 1+2 = 3 and "7-2-1" is 5; only brackets group.
TEST(DesignerEquationAlgebra, EachBracketLevelHoldsOneOperatorAndIgnoresTheRest)
{
    Variables<float> v{{"a", 10.0f}, {"b", 4.0f}, {"c", 3.0f}, {"d", 100.0f}};
    // A later operand replaces an earlier one: "(a)(b)" is b.
    const std::pair<const char*, float> levels[] = {
        {"7-2-1", 5.0f}, {"a-(b-c)", 9.0f}, {"(a-b-c)", 3.0f}, {"(a-b-c-d)", 3.0f},
        {"(a-b", 6.0f},  {"(a)(b)", 4.0f},  {"(1)2", 2.0f},    {"a2", 2.0f}};
    ExpectValues(v, levels);

    Variables<float> abc{{"a", 1.0f}, {"b", 2.0f}, {"c", 3.0f}};
    const std::pair<const char*, float> precedence[] = {
        {"a+b*c", 3.0f}, {"a+(b*c)", 7.0f}, {"(a+b)*c", 9.0f}};
    ExpectValues(abc, precedence);
    abc.asked.clear();
    // ((9-0.5)+6) = 14.5; each occurrence of a name is asked separately, in reading order, so b is
    // asked three times.
    EXPECT_EQ(Eval("((c^b)-(a/b))+(b*c)", abc), 14.5f);
    EXPECT_EQ(abc.asked, (std::vector<std::string>{"c", "b", "a", "b", "b", "c"}));
}

TEST(DesignerEquationAlgebra, LoneOperandsParseAndMalformedTextFails)
{
    Variables<float> v{{"x", 4.0f}, {"level_up", 7.0f}};
    const std::pair<const char*, float> lone[] = {
        {"5", 5.0f}, {"x", 4.0f}, {"2*(x)", 8.0f}, {"[x]", 4.0f}, {"level_up", 7.0f}};
    ExpectValues(v, lone);
    // MaxNesting levels of brackets is the deepest accepted; one level more fails to parse.
    EXPECT_EQ(Eval(Nested(DesignerEquation<float>::MaxNesting, "x"), v), 4.0f);

    // Rejected: empty or blank text, unmatched brackets, dangling operators, a leading minus (no
    // unary minus), tabs and boolean operators.
    for (const char* text :
         {"", "   ", "()", "1+", "(1+)", "1+()", "-5", "1\t+2", "a&b", "a$b", "(", "+"}) {
        EXPECT_FALSE(AlgebraParses(text)) << text;
    }
    EXPECT_FALSE(DesignerEquation_Algebra().ParseEquation(nullptr, nullptr));
}

TEST(DesignerEquationBoolean, CombinesConditions)
{
    // A run of ! negates only once: "!!a" and ten thousand ! before x are both false when the
    // operand is true.
    Variables<bool> v{{"a", true}, {"b", false}, {"f", false}, {"x", true}};
    const std::pair<const char*, bool> conditions[] = {
        {"a&!b", true}, {"a&b", false}, {"!(b|f)", true},        {"!(a|f)", false},
        {"!!a", false}, {"x", true},    {"!x", false},           {"(x)", true},
        {"10", true},   {"00", false},  {"(a&b) | (x&!f)", true}};
    ExpectValues(v, conditions);
    EXPECT_FALSE(Eval(std::string(10000, '!') + "x", v));

    // Whole numbers such as "2" and "0.5" fail in the boolean grammar, while "10" and "00" parse.
    for (const char* text : {"", "!", "a&", "&a", "a+b", "2", "0.5", "a\tb", "(!)"})
        EXPECT_FALSE(BooleanParses(text)) << text;
}

TEST(DesignerEquationBoolean, RightSideIsAskedOnlyWhenTheLeftDoesNotDecide)
{
    struct Case {
        const char* text;
        bool a;
        bool result;
        std::vector<std::string> asked;
    };
    // With a true, | needs nothing more; with a false, & needs nothing more; only then is b left
    // unasked.
    const Case cases[] = {{"a|b", true, true, {"a"}},
                          {"a|b", false, true, {"a", "b"}},
                          {"a&b", false, false, {"a"}},
                          {"a&b", true, true, {"a", "b"}}};
    for (const Case& c : cases) {
        Variables<bool> v{{"a", c.a}, {"b", true}};
        EXPECT_EQ(Eval(c.text, v), c.result) << c.text << " a=" << c.a;
        EXPECT_EQ(v.asked, c.asked) << c.text << " a=" << c.a;
    }
}

// Unknown names are not caught at parse; each evaluation logs them again and reads them as zero,
// so hp+(mana*2) is 3+0.
TEST(DesignerEquation, UnknownNamesLogAtEveryEvaluationAndReadAsZero)
{
    LogCapture capture;
    Variables<float> v{{"hp", 3.0f}};
    DesignerEquation_Algebra algebra;
    ASSERT_TRUE(algebra.ParseEquation("hp+(mana*2)", &v));
    EXPECT_EQ(algebra(), 3.0f);
    EXPECT_EQ(algebra(), 3.0f);
    EXPECT_EQ(capture.Count(1, "Designer variable 'mana' not found in parent"), 2u);

    capture.Clear();
    // With no variable source at all, hp reads as zero and is still logged.
    ASSERT_TRUE(algebra.ParseEquation("hp*2", nullptr));
    EXPECT_EQ(algebra(), 0.0f);
    Variables<bool> none;
    DesignerEquation_Boolean boolean;
    // An unknown boolean reads false, so its negation is true.
    ASSERT_TRUE(boolean.ParseEquation("!locked", &none));
    EXPECT_TRUE(boolean());
    EXPECT_EQ(capture.GetLines(), (std::vector<LogCapture::Line>{
                                      {1, "Designer variable 'hp' not found in parent"},
                                      {1, "Designer variable 'locked' not found in parent"}}));
}

TEST(DesignerEquation, HostileTextFailsOrParsesSafely)
{
    LogCapture capture;
    // Digit strings too large for a float saturate to infinity, tiny fractions underflow to 0, and
    // a literal at the float maximum parses exactly.
    EXPECT_EQ(Eval(std::string(10000, '9')), kInf);
    EXPECT_EQ(Eval("0." + std::string(10000, '0') + "1"), 0.0f);
    EXPECT_EQ(Eval("1" + std::string(40, '0')), kInf);
    EXPECT_EQ(Eval("340282350000000000000000000000000000000"), std::numeric_limits<float>::max());

    const std::string longName(10000, 'n');
    // A name of ten thousand characters is looked up whole and asked once.
    Variables<float> v{{longName, 6.0f}};
    EXPECT_EQ(Eval(longName + "/2", v), 3.0f);
    EXPECT_EQ(v.asked, std::vector<std::string>{longName});

    // Too deep or unclosed nesting fails instead of parsing, and so do non-ASCII bytes in either
    // grammar; none of these cases logs.
    EXPECT_FALSE(AlgebraParses(Nested(DesignerEquation<float>::MaxNesting + 1, "1")));
    EXPECT_FALSE(BooleanParses(Nested(100000, "1")));
    EXPECT_FALSE(AlgebraParses(std::string(100000, '(')));
    for (const char* text : {"\xc3\xa9t\xc3\xa9", "a+\xff", "\x80", "a&\xe9"}) {
        EXPECT_FALSE(AlgebraParses(text));
        EXPECT_FALSE(BooleanParses(text));
    }
    EXPECT_TRUE(capture.GetLines().empty());
}

TEST(DesignerEquationLoader, ABrokenFormulaIsLoggedWithItsRecordAndText)
{
    LoadTable record;
    record.Parse("good = 2 * 3\nbroken = (2*5)+\n", "Records/Game/Broken.dbr");
    LogCapture log;

    // A missing key gives nullptr; a formula that does not parse gives nullptr and logs two lines:
    // the caller's format filled with the key, then the record path, key and text.
    EXPECT_EQ(LoadDesignerEquation(record, "absent", nullptr, "failed : %s"), nullptr);
    const auto good = LoadDesignerEquation(record, "good", nullptr, "failed : %s");
    ASSERT_NE(good, nullptr);
    EXPECT_FLOAT_EQ((*good)(), 6.0f);

    EXPECT_EQ(LoadDesignerEquation(record, "broken", nullptr, "failed : %s "), nullptr);
    EXPECT_EQ(log.Count(1, "failed : broken "), 1u);
    EXPECT_EQ(log.Count(1, "Records/Game/Broken.dbr: \"broken\" does not parse: (2*5)+"), 1u);
}

// A heap copy exactly as long as the text, so that a read past its end is caught.
std::unique_ptr<char[]> Exact(const std::string& text)
{
    // The extra byte keeps the terminator.
    auto copy = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(copy.get(), text.c_str(), text.size() + 1);
    return copy;
}

TEST(EquationInterface, DesignerNamesMatchWholeAndCaseSensitively)
{
    // A match needs the same characters, the same case and the same length; a prefix, suffix or
    // trailing byte does not match.
    EXPECT_TRUE(IsDesignerName(Exact("lifeRegen").get(), "lifeRegen"));
    EXPECT_TRUE(IsDesignerName(Exact("").get(), ""));
    for (const char* other : {"lifeRegenMod", "lifeRegen ", "lifeRege", "l", "", "LifeRegen",
                              "liferegen", "lifeTotal", "xlifeRegen", "lifeRegen\x80"}) {
        EXPECT_FALSE(IsDesignerName(Exact(other).get(), "lifeRegen")) << other;
    }
    EXPECT_TRUE(IsDesignerName(Exact("caf\xc3\xa9").get(), "caf\xc3\xa9"));
    // IsDesignerName can run at compile time.
    static_assert(IsDesignerName("damageDV", "damageDV") && !IsDesignerName("damage", "damageDV"));
}

template <typename T> Variables<T> TwoNames()
{
    // a = 3 and b = 4 in both grammars; for bool both convert to true.
    return Variables<T>{{"a", static_cast<T>(3)}, {"b", static_cast<T>(4)}};
}

template <typename Equation, typename T> void ExpectNoFormula(const char* text)
{
    SCOPED_TRACE(text);
    Variables<T> names = TwoNames<T>();
    Equation equation;
    // A formula is in place first, so the test shows that a failed parse replaces it and the
    // equation then reads T() instead of a's 3.
    ASSERT_TRUE(equation.ParseEquation("a", &names));
    EXPECT_FALSE(equation.ParseEquation(text, &names));
    EXPECT_EQ(equation(), T());
}

TEST(DesignerEquationNoTree, ClosingTheTopLevelFirstFailsInBothGrammars)
{
    // A closing bracket met before any operand at top level fails the parse, whichever bracket
    // kind it is.
    for (const char* text : {"]3", ")0.5", "]((5+x_y)]*10", ")", "(])", "x(])+1", "]a+b"})
        ExpectNoFormula<DesignerEquation_Algebra, float>(text);
    for (const char* text : {"]!b&lvl", ")", "]a", "(])|a", "!)a"})
        ExpectNoFormula<DesignerEquation_Boolean, bool>(text);
}

TEST(DesignerEquationNoTree, ClosingAfterAnOperandStillParses)
{
    const struct {
        const char* text;
        float value;
    } sums[] = {{"(a+b]", 7.0f}, {"a+b)c", 7.0f}, {"[a*b)-1", 11.0f}, {"x(]a", 3.0f}};
    Variables<float> numbers = TwoNames<float>();
    for (const auto& row : sums) {
        SCOPED_TRACE(row.text);
        DesignerEquation_Algebra equation;
        ASSERT_TRUE(equation.ParseEquation(row.text, &numbers));
        EXPECT_EQ(equation(), row.value);
    }
    Variables<bool> flags = TwoNames<bool>();
    for (const char* text : {"(a&b]", "a&b)c", "[!x|a)"}) {
        SCOPED_TRACE(text);
        DesignerEquation_Boolean condition;
        ASSERT_TRUE(condition.ParseEquation(text, &flags));
        EXPECT_TRUE(condition());
    }
}

// Gives each name a slot equal to its position in values and records every name lookup, slot
// resolution and slot read, so tests can see which path an equation took.
template <typename T>
class SlotVariables final : public EquationInterface<T>, public DesignerSlots<T> {
public:
    explicit SlotVariables(std::vector<std::pair<std::string, T>> values)
        : values(std::move(values))
    {}

    bool GetDesignerVariable(const char* name, T& value) override
    {
        calls.push_back(std::string("name ") + name);
        // NoSlot marks an unknown name; the value then falls back to T().
        const uint32_t slot = Find(name);
        value = slot != DesignerSlots<T>::NoSlot ? values[slot].second : T();
        return slot != DesignerSlots<T>::NoSlot;
    }
    uint32_t ResolveDesignerSlot(const char* name) const override
    {
        // calls is mutable because resolving is a const method yet still recorded.
        calls.push_back(std::string("resolve ") + name);
        return Find(name);
    }
    T ReadDesignerSlot(uint32_t slot) override
    {
        calls.push_back("slot " + values[slot].first);
        return values[slot].second;
    }

    std::vector<std::pair<std::string, T>> values;
    mutable std::vector<std::string> calls;

private:
    // Linear search; with duplicate names the first one wins.
    uint32_t Find(const char* name) const
    {
        for (uint32_t slot = 0; slot < values.size(); ++slot)
            if (values[slot].first == name)
                return slot;
        return DesignerSlots<T>::NoSlot;
    }
};

// Strips the call kind up to the first space, so "slot a" becomes "a", to compare against names
// asked of Variables.
std::vector<std::string> ReadNames(const std::vector<std::string>& calls)
{
    std::vector<std::string> names;
    for (const std::string& call : calls)
        names.push_back(call.substr(call.find(' ') + 1));
    return names;
}

TEST(DesignerSlots, SlotsGiveTheValuesAndReadingOrderOfNames)
{
    const char* const formulas[] = {"((a*a)*10)+(a*50)", "(b-(a/(a+c)))",  "(((a+b)*c)/a)", "(c^2)",
                                    "2-(a^b)",           "c+(a-(b*(a+c)))"};
    for (const char* text : formulas) {
        SCOPED_TRACE(text);
        Variables<float> named{{"a", 1.5f}, {"b", 4.0f}, {"c", 2.5f}};
        // The slot order differs from the name order, so the results only match if slot indices,
        // not positions in the text, are followed.
        SlotVariables<float> slotted({{"c", 2.5f}, {"a", 1.5f}, {"b", 4.0f}});
        DesignerEquation_Algebra byName, bySlot;
        ASSERT_TRUE(byName.ParseEquation(text, &named));
        ASSERT_TRUE(bySlot.ParseEquation(text, &slotted));
        slotted.calls.clear();
        // Same value, the same reading order of operands, and every read after parse goes through
        // a slot.
        EXPECT_EQ(bySlot(), byName());
        EXPECT_EQ(ReadNames(slotted.calls), named.asked);
        for (const std::string& call : slotted.calls)
            EXPECT_EQ(call.rfind("slot ", 0), 0u) << call;
    }
}

TEST(DesignerSlots, ConditionsSkipTheSameSlotsTheirNamesWould)
{
    // Short-circuiting skips slot reads just as it skips name lookups: in "b&a", b is false so a
    // is never read.
    const std::pair<const char*, std::vector<std::string>> rows[] = {
        {"a&!b", {"slot a", "slot b"}},
        {"b&a", {"slot b"}},
        {"a|b", {"slot a"}},
        {"!(b|a)", {"slot b", "slot a"}},
    };
    for (const auto& [text, expected] : rows) {
        SCOPED_TRACE(text);
        SlotVariables<bool> slotted({{"a", true}, {"b", false}});
        DesignerEquation_Boolean condition;
        ASSERT_TRUE(condition.ParseEquation(text, &slotted));
        slotted.calls.clear();
        condition();
        EXPECT_EQ(slotted.calls, expected);
    }
}

TEST(DesignerSlots, NamesResolveOnceAtParseAndUnknownOnesAreStillAskedAndLogged)
{
    LogCapture capture;
    SlotVariables<float> slotted({{"hp", 3.0f}});
    DesignerEquation_Algebra equation;
    ASSERT_TRUE(equation.ParseEquation("hp+(mana*hp)", &slotted));
    // Every occurrence is resolved once at parse, in reading order, including the unknown mana.
    EXPECT_EQ(slotted.calls,
              (std::vector<std::string>{"resolve hp", "resolve mana", "resolve hp"}));
    slotted.calls.clear();
    EXPECT_EQ(equation(), 3.0f);
    EXPECT_EQ(equation(), 3.0f);
    // At evaluation, known names are read by slot, while mana has no slot and goes back to a name
    // lookup each time, logging each time.
    EXPECT_EQ(slotted.calls, (std::vector<std::string>{"slot hp", "name mana", "slot hp", "slot hp",
                                                       "name mana", "slot hp"}));
    EXPECT_EQ(capture.Count(1, "Designer variable 'mana' not found in parent"), 2u);
}

TEST(DesignerSlots, ASlotReadsTheCurrentValueOfTheCurrentOwner)
{
    SlotVariables<float> first({{"x", 2.0f}, {"y", 5.0f}});
    DesignerEquation_Algebra equation;
    // Slots are read at evaluation: (2*10)+5 = 25, then with x changed to 3, (3*10)+5 = 35.
    ASSERT_TRUE(equation.ParseEquation("(x*10)+y", &first));
    EXPECT_EQ(equation(), 25.0f);
    first.values[0].second = 3.0f;
    EXPECT_EQ(equation(), 35.0f);

    SlotVariables<float> second({{"y", 7.0f}, {"z", 0.0f}, {"x", 1.0f}});
    // Parsing again with another source resolves slots again: x is now at slot 2, so (1*10)+7 =
    // 17; a source with no slots falls back to names, giving 41.
    ASSERT_TRUE(equation.ParseEquation("(x*10)+y", &second));
    EXPECT_EQ(equation(), 17.0f);
    Variables<float> named{{"x", 4.0f}, {"y", 1.0f}};
    ASSERT_TRUE(equation.ParseEquation("(x*10)+y", &named));
    EXPECT_EQ(equation(), 41.0f);
}

// Fixed slots a, b, c, k and m: a, b and c expose addresses into kept, so they are read straight
// from memory with no call; k and m go through recorded slot reads; name lookups always fail.
class KeptVariables final : public EquationInterface<float>, public DesignerSlots<float> {
public:
    enum : uint32_t { A, B, C, K, M };

    bool GetDesignerVariable(const char* name, float& value) override
    {
        calls.push_back(std::string("name ") + name);
        value = 0.0f;
        return false;
    }
    uint32_t ResolveDesignerSlot(const char* name) const override
    {
        const std::string text = name;
        const char* const names[] = {"a", "b", "c", "k", "m"};
        for (uint32_t slot = A; slot <= M; ++slot)
            if (text == names[slot])
                return slot;
        return NoSlot;
    }
    float ReadDesignerSlot(uint32_t slot) override
    {
        calls.push_back(slot == K ? "slot k" : "slot m");
        return slot == K ? k : m;
    }
    const float* DesignerSlotAddress(uint32_t slot) const override
    {
        // Only slots below K give an address.
        return slot < K ? &kept[slot] : nullptr;
    }

    float kept[3] = {1.5f, 4.0f, 2.5f};
    float k = 3.0f, m = 0.7f;
    std::vector<std::string> calls;
};

// Builds the plain tree with BuildEquationTree on a by-name source holding the same values,
// evaluates it, and turns the names it asked into the calls KeptVariables would record: k and m as
// slot reads, any other unknown as a name lookup, and a, b and c as nothing since they are read by
// address.
float Walked(const char* text, std::vector<std::string>& called)
{
    Variables<float> named{{"a", 1.5f}, {"b", 4.0f}, {"c", 2.5f}, {"k", 3.0f}, {"m", 0.7f}};
    DesignerEquation_Algebra builder;
    const char* cursor = text;
    std::unique_ptr<EqOperator<float>> tree;
    EXPECT_TRUE(builder.BuildEquationTree(cursor, tree, &named) && tree);
    const float value = tree ? tree->Evaluate() : 0.0f;
    for (const std::string& name : named.asked) {
        if (name == "k" || name == "m")
            called.push_back("slot " + name);
        else if (name != "a" && name != "b" && name != "c")
            called.push_back("name " + name);
    }
    return value;
}

// Kept values may be read later than the tree reads them, and products by a number followed by
// a sum fold into one step; neither may change a bit of the result nor the order of the calls.
TEST(EqProgramAddress, KeptReadsAndFoldedStepsGiveTheTreesBitsAndCalls)
{
    const char* const formulas[] = {
        "((a*(1+(b*0.01)))*c)", "(a*(b+c))",     "(a-(b*c))",     "(a/(b+c))",     "(a^(c-b))",
        "((b*0.01)+1)",         "(1+(k*0.005))", "(a*(k+(m*2)))", "(c^(a*(k-m)))", "(a+(zz*b))",
        "(a*((b*0.1)+0.3))"};
    // zz is unknown to both sources, so its log lines are captured here.
    LogCapture unknownNames;
    for (const char* text : formulas) {
        SCOPED_TRACE(text);
        KeptVariables kept;
        DesignerEquation_Algebra equation;
        ASSERT_TRUE(equation.ParseEquation(text, &kept));
        std::vector<std::string> expected;
        const float walked = Walked(text, expected);
        // Bits are compared so that any change in rounding from reordered or folded steps shows
        // up.
        EXPECT_EQ(std::bit_cast<uint32_t>(equation()), std::bit_cast<uint32_t>(walked));
        EXPECT_EQ(kept.calls, expected);
    }
}

TEST(EqProgramAddress, AKeptValueIsReadAtEachEvaluationNotCopied)
{
    KeptVariables kept;
    DesignerEquation_Algebra equation;
    // 3*(1.5+(4*0.5)) = 10.5; after the changes, 0.5*(2+(8*0.5)) = 3.
    ASSERT_TRUE(equation.ParseEquation("(k*(a+(b*0.5)))", &kept));
    EXPECT_EQ(equation(), 3.0f * 3.5f);
    kept.kept[KeptVariables::A] = 2.0f;
    kept.kept[KeptVariables::B] = 8.0f;
    kept.k = 0.5f;
    EXPECT_EQ(equation(), 0.5f * 6.0f);

    auto other = std::make_unique<KeptVariables>();
    other->kept[KeptVariables::A] = 10.0f;
    // Parsing against another source moves every address to it: 3*(10+2) = 36, and changes to the
    // first source no longer count.
    ASSERT_TRUE(equation.ParseEquation("(k*(a+(b*0.5)))", other.get()));
    kept.kept[KeptVariables::A] = -100.0f;
    EXPECT_EQ(equation(), 3.0f * 12.0f);
}

// A program holds a fixed stack of pending operands; deeper right nesting must still evaluate
// every operand once, in reading order. The equation fuzzer compares every other shape with the
// tree walk.
TEST(EqProgram, RightNestingPastTheStackStillEvaluatesEveryOperandInOrder)
{
    // Levels around the program's stack depth, on both sides of it.
    const int most = static_cast<int>(EqProgram<float>::MaxDepth);
    for (int levels : {most - 1, most, most + 1, most + 2, 100}) {
        std::string text = "a";
        for (int i = 0; i < levels; ++i)
            text = "a-(" + text + ")";
        Variables<float> variables{{"a", 1.0f}};
        DesignerEquation_Algebra equation;
        ASSERT_TRUE(equation.ParseEquation(text.c_str(), &variables)) << levels;
        // With a = 1 the nesting alternates: "a" is 1, "a-(a)" is 0, then 1 again, hence
        // (levels+1)%2.
        EXPECT_EQ(equation(), static_cast<float>((levels + 1) % 2)) << levels;
        EXPECT_EQ(variables.asked.size(), static_cast<size_t>(levels + 1)) << levels;
    }
}

} // namespace
} // namespace GAME::Test
