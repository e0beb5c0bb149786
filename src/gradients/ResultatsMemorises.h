// Results of a pure computation kept by the exact bits of its arguments, so
// that arguments met again are not computed again: phase pictures give the
// same window sums over and over along their boundaries.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "shell/Memoire.h"

namespace gradients {

// 2^Bits entries of a key of NK 64-bit words and a value V, in slots of two
// (the one met last first; a new key pushes out the other). Every entry
// carries the number of the pass that wrote it and counts only in that pass:
// a new pass finds the table empty without clearing it. Pass 0 is never
// used, so a zeroed entry is empty.
template <int NK, typename V, int Bits>
class TableResultats {
public:
    struct Entree {
        std::uint64_t k[NK];
        std::uint32_t passe;
        V v;
    };

    // Zeroed storage on huge pages where the system has them: lookups land
    // anywhere in the table, and small pages would each cost a TLB miss.
    TableResultats()
        : entrees_(static_cast<Entree*>(memoire::Alloue(Taille * sizeof(Entree), true))) {}
    ~TableResultats() { memoire::Libere(entrees_, Taille * sizeof(Entree)); }
    TableResultats(const TableResultats&) = delete;
    TableResultats& operator=(const TableResultats&) = delete;

    // The slot of key k, asked for ahead so that its memory is on its way.
    Entree* Emplacement(const std::uint64_t (&k)[NK]) {
        std::uint64_t h = 0;
        for (int i = 0; i < NK; ++i) h ^= k[i] * Multiplicateurs[i];
        Entree* s = entrees_ + ((h >> (64 - (Bits - 1))) << 1);
        __builtin_prefetch(s);
        return s;
    }

    // The value of key k in pass p, whose slot is s: from the table, or
    // calcule() kept.
    template <typename F>
    V Donne(Entree* s, const std::uint64_t (&k)[NK], std::uint32_t p, F&& calcule) {
        if (Egal(s[0], k, p)) return s[0].v;
        if (Egal(s[1], k, p)) {
            std::swap(s[0], s[1]);
            return s[0].v;
        }
        const V v = calcule();
        s[1] = s[0];
        std::memcpy(s[0].k, k, sizeof s[0].k);
        s[0].passe = p;
        s[0].v = v;
        return v;
    }
    template <typename F>
    V Donne(const std::uint64_t (&k)[NK], std::uint32_t p, F&& calcule) {
        return Donne(Emplacement(k), k, p, std::forward<F>(calcule));
    }

    // Every entry empty.
    void Vide() { std::fill(entrees_, entrees_ + Taille, Entree{}); }

private:
    static constexpr std::uint64_t Multiplicateurs[4] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full,
                                                         0x165667B19E3779F9ull, 0xD6E8FEB86659FD93ull};
    static_assert(NK >= 1 && NK <= 4 && Bits >= 2 && Bits < 32);

    static bool Egal(const Entree& e, const std::uint64_t (&k)[NK], std::uint32_t p) {
        bool egal = e.passe == p;
        for (int i = 0; i < NK; ++i) egal &= e.k[i] == k[i];
        return egal;
    }

    static constexpr std::size_t Taille = std::size_t{1} << Bits;
    static_assert(std::is_trivially_copyable_v<Entree>);
    Entree* entrees_;
};

// Tables lent to the threads of a computation and given back, kept from one
// computation to the next so that their memory is not taken afresh (first
// use of fresh pages is slow) for every computation and thread.
template <typename Table>
class ReserveTables {
public:
    // The number of a new pass; after the last number, every table is
    // emptied and the numbers start again.
    std::uint32_t NouvellePasse() {
        std::lock_guard<std::mutex> verrou(m_);
        if (++passe_ == 0) {
            for (auto& t : libres_) t->Vide();
            passe_ = 1;
        }
        return passe_;
    }

    // A table for the time the object lives.
    class Pret {
    public:
        explicit Pret(ReserveTables& r) : r_(r), t_(r.Prend()) {}
        ~Pret() { r_.Rend(std::move(t_)); }
        Pret(const Pret&) = delete;
        Pret& operator=(const Pret&) = delete;
        Table& operator*() { return *t_; }
        Table* operator->() { return t_.get(); }

    private:
        ReserveTables& r_;
        std::unique_ptr<Table> t_;
    };

private:
    std::unique_ptr<Table> Prend() {
        {
            std::lock_guard<std::mutex> verrou(m_);
            if (!libres_.empty()) {
                std::unique_ptr<Table> t = std::move(libres_.back());
                libres_.pop_back();
                return t;
            }
        }
        return std::make_unique<Table>();
    }
    void Rend(std::unique_ptr<Table> t) {
        std::lock_guard<std::mutex> verrou(m_);
        libres_.push_back(std::move(t));
    }

    std::mutex m_;
    std::vector<std::unique_ptr<Table>> libres_;
    std::uint32_t passe_ = 0;
};

}  // namespace gradients
