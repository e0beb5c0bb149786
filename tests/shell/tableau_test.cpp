// Arrays keep their values through copies, moves and re-dimensioning, and a
// re-dimensioned array reads zero even when its storage is a large block given
// back by an earlier array (which holds old values).
#include <gtest/gtest.h>

#include <random>

#include "image/ImageStore.h"
#include "shell/Tableau.h"

TEST(Tableau, CopiesRedimsAndReusedBlocksReadZero) {
    for (std::int64_t n : {std::int64_t{7}, std::int64_t{1031}}) {  // a small array and one of several MB
        std::mt19937 g(static_cast<unsigned>(n));
        Tableau2D<PixelBGR> a(n, n + 3);
        for (std::size_t i = 0; i < a.size(); ++i)
            a.data()[i] = PixelBGR{static_cast<std::uint8_t>(g()), static_cast<std::uint8_t>(g()),
                                   static_cast<std::uint8_t>(g())};
        Tableau2D<PixelBGR> b = a;  // copy into fresh storage
        EXPECT_TRUE(b == a);
        Tableau2D<PixelBGR> c(n, n + 3);
        c = a;  // copy into storage of the same size
        EXPECT_TRUE(c == a);
        c(n - 1, n + 2) = PixelBGR{1, 2, 3};
        EXPECT_FALSE(c == a);
        Tableau2D<PixelBGR> d(2, 2);
        d = a;  // copy into storage of another size
        EXPECT_EQ(d.n0(), n);
        EXPECT_TRUE(d == a);
        Tableau2D<PixelBGR> e = std::move(d);
        EXPECT_TRUE(e == a);
        EXPECT_TRUE(d.vide());

        // Give the filled blocks back, then ask for the same sizes again.
        b.release();
        c.release();
        Tableau2D<PixelBGR> z1(n, n + 3), z2;
        z2.redim(n, n + 3);
        for (const Tableau2D<PixelBGR>* z : {&z1, &z2})
            for (std::size_t i = 0; i < z->size(); ++i) ASSERT_EQ(z->data()[i], PixelBGR{}) << i;
        e.redim(n, n + 3);  // same size: zeroed in place
        for (std::size_t i = 0; i < e.size(); ++i) ASSERT_EQ(e.data()[i], PixelBGR{}) << i;

        Tableau3D<std::int32_t> t(n, 3, 9);
        for (std::size_t i = 0; i < t.size(); ++i) t.data()[i] = static_cast<std::int32_t>(i) - 5;
        Tableau3D<std::int32_t> u = t;
        EXPECT_TRUE(u == t);
        t.clear();
        for (std::size_t i = 0; i < t.size(); ++i) ASSERT_EQ(t.data()[i], 0);
        EXPECT_EQ(u.data()[u.size() - 1], static_cast<std::int32_t>(u.size()) - 6);
    }
}
