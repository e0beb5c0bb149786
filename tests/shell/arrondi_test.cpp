/*
 * Pins down the number helpers: Arrondi and Arrondi64 round halves to even, map NaN to 0 and clamp
 * to their integer ranges. FormatNombre rounds halves away from zero under fixed patterns, and
 * LitNombre accepts only text that is entirely a number.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "shell/Arrondi.h"

TEST(Arrondi, HalvesGoToEvenAndTheRangeIsClamped) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // -2147483647.5 lies between -2147483648 and -2147483647 and goes to the even one,
    // -2147483648. 2147483647.5 would round to 2147483648, so it is clamped to 2147483647.
    struct { double v; std::int32_t attendu; } cas[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {-0.5, 0}, {7.0, 7},
        {nan, 0},
        {2147483646.5, 2147483646}, {2147483647.4, 2147483647}, {2147483647.5, 2147483647},
        {3e9, 2147483647}, {inf, 2147483647},
        {-2147483647.5, -2147483648}, {-2147483648.4, -2147483648}, {-3e9, -2147483647 - 1}, {-inf, -2147483647 - 1}};
    for (auto c : cas) EXPECT_EQ(Arrondi(c.v), c.attendu) << c.v;

    const std::int64_t max64 = std::numeric_limits<std::int64_t>::max(), min64 = std::numeric_limits<std::int64_t>::min();
    // 4503599627370495.5 is 2^52 - 0.5, still representable, and rounds to the even 2^52. 2^63
    // itself is past int64 and clamps to the maximum.
    struct { double v; std::int64_t attendu; } cas64[] = {
        {nan, 0}, {2.5, 2}, {-3.5, -4},
        {3e9, 3000000000LL}, {-3000000000.5, -3000000000LL},     // past 32 bits: not clamped
        {4503599627370495.5, 4503599627370496LL},                // the last halves a double holds
        {9223372036854774784.0, 9223372036854774784LL},          // the largest double below 2^63
        {9223372036854775808.0, max64}, {1e19, max64}, {inf, max64},
        {-9223372036854775808.0, min64}, {-1e19, min64}, {-inf, min64}};
    for (auto c : cas64) EXPECT_EQ(Arrondi64(c.v), c.attendu) << c.v;
}

TEST(FormatNombre, FixedPatternsRoundHalvesAwayFromZero) {
    // "2.68" is expected although the double nearest 2.675 lies just below it. 9.96 carries into
    // the exponent and -0.0004 prints without a sign.
    struct { double v; const char* motif; char sep; const char* attendu; } cas[] = {
        {2.5, "0", '.', "3"},
        {-2.5, "0", '.', "-3"},
        {2.675, "0.00", '.', "2.68"},
        {1.0005, "0.000", ',', "1,001"},
        {0.25, "0%", '.', "25%"},
        {0.255, "0.0%", '.', "25.5%"},
        {12.345, "0.00°", '.', "12.35°"},
        {0.0, "0.000000", '.', "0.000000"},
        {12345.678, "0.0E+00", '.', "1.2E+04"},
        {0.000123, "0.0E+00", '.', "1.2E-04"},
        {9.96, "0.0E+00", '.', "1.0E+01"},
        {-0.0004, "0.000", '.', "0.000"},
        {999.9996, "0.000", '.', "1000.000"},
    };
    for (auto c : cas) EXPECT_EQ(FormatNombre(c.v, c.motif, c.sep), c.attendu) << c.v << " " << c.motif;
}

TEST(TexteNombre, ShortestFormWithExponentForExtremes) {
    // The sum is not exactly the double 0.3, yet it prints "0.3". 1e-5 and 1e15 take exponent
    // form, while 0.0001 does not.
    EXPECT_EQ(TexteNombre(0.1 + 0.2), "0.3");
    EXPECT_EQ(TexteNombre(0.00001), "1E-05");
    EXPECT_EQ(TexteNombre(0.0001), "0.0001");
    EXPECT_EQ(TexteNombre(1e15), "1E+15");
    EXPECT_EQ(TexteNombre(-3.25, ','), "-3,25");
    EXPECT_EQ(TexteNombre(120.0), "120");
}

TEST(LitNombre, AcceptsOnlyNumbers) {
    double v = 0;
    EXPECT_TRUE(LitNombre(CorrigeDecimale("3.5", ',', '.'), ',', v));
    EXPECT_DOUBLE_EQ(v, 3.5);
    EXPECT_EQ(CorrigeDecimale("3.5", ',', '.'), "3,5");
    EXPECT_FALSE(LitNombre("", '.', v));
    EXPECT_FALSE(LitNombre("abc", '.', v));
    EXPECT_FALSE(LitNombre("1.2.3", '.', v));
    EXPECT_TRUE(LitNombre("-7", '.', v));
    EXPECT_DOUBLE_EQ(v, -7.0);
}
