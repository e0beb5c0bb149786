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

#include "shell/Memoire.h"

// Zeroing that leaves never-written pages alone still leaves every byte zero,
// whether the block is fresh, partly written, reused with old values, or small.
TEST(Memoire, EffaceSaufViergesLaisseToutAZero) {
    for (std::size_t n : {std::size_t{3000}, std::size_t{5} << 20, (std::size_t{9} << 20) + 123}) {
        for (int tour = 0; tour < 2; ++tour) {  // the second round gets the block back from the reserve
            auto* p = static_cast<std::uint8_t*>(memoire::Alloue(n, tour == 0));
            std::mt19937 g(static_cast<unsigned>(n + tour));
            if (tour == 1)
                for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>(g());
            else
                for (std::size_t i = 0; i < n; i += 4096 * (1 + g() % 7)) p[i] = 1;  // a few pages written
            p[n - 1] = 7;
            memoire::EffaceSaufVierges(p, n);
            for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(p[i], 0) << n << " " << i;
            memoire::Libere(p, n);
        }
    }
}
