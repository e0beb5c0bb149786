// Results of a pure computation kept by the exact bits of its arguments, so
// that arguments met again are not computed again: phase pictures give the
// same window sums over and over along their boundaries.
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "shell/Memoire.h"

namespace gradients {

// 2^Bits entries E, in slots of two (the one met last first; a new key pushes
// out the other). E holds a key and its result; E::MemeCle compares the keys
// and E::Hache mixes them. An entry of zero bytes is empty: a key of zero
// bytes is never looked up. The table is emptied when a new pass (one
// computation) first takes it, so that every computation starts afresh.
template <typename E, int Bits>
class TableResultats {
public:
    // Zeroed storage on huge pages where the system has them: lookups land
    // anywhere in the table, and small pages would each cost a TLB miss.
    TableResultats() : entrees_(static_cast<E*>(memoire::Alloue(Taille * sizeof(E), true))) {}
    ~TableResultats() { memoire::Libere(entrees_, Taille * sizeof(E)); }
    TableResultats(const TableResultats&) = delete;
    TableResultats& operator=(const TableResultats&) = delete;

    // Empties the table when it was last used by another pass.
    void Commence(std::uint64_t passe) {
        if (passe_ == passe) return;
        std::memset(static_cast<void*>(entrees_), 0, Taille * sizeof(E));
        passe_ = passe;
    }

    // The slot of cle's key, asked for ahead so that its memory is on its way.
    E* Emplacement(const E& cle) {
        E* s = entrees_ + ((cle.Hache() >> (64 - (Bits - 1))) << 1);
        __builtin_prefetch(s);
        return s;
    }

    // The entry of cle's key, whose slot is s: from the table, or cle with
    // its result filled in by calcule(E&) and kept.
    template <typename F>
    const E& Donne(E* s, const E& cle, F&& calcule) {
        if (s[0].MemeCle(cle)) return s[0];
        if (s[1].MemeCle(cle)) {
            std::swap(s[0], s[1]);
            return s[0];
        }
        s[1] = s[0];
        s[0] = cle;
        calcule(s[0]);
        return s[0];
    }

private:
    static constexpr std::size_t Taille = std::size_t{1} << Bits;
    static_assert(std::is_trivially_copyable_v<E> && Bits >= 2 && Bits < 32);

    E* entrees_;
    std::uint64_t passe_ = 0;
};

// Tables lent to the threads of a computation and given back, kept from one
// computation to the next so that their memory is not taken afresh (first
// use of fresh pages is slow) for every computation and thread.
template <typename Table>
class ReserveTables {
public:
    // The number of a new pass (never 0).
    std::uint64_t NouvellePasse() {
        std::lock_guard<std::mutex> verrou(m_);
        return ++passe_;
    }

    // A table for the time the object lives, emptied if another pass used it.
    class Pret {
    public:
        Pret(ReserveTables& r, std::uint64_t passe) : r_(r), t_(r.Prend()) { t_->Commence(passe); }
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
    std::uint64_t passe_ = 0;
};

}  // namespace gradients
