// Fixed-shape arrays with the index spaces of the old program: the first index
// varies fastest, bounds are 0..n-1 (an inclusive upper bound N is a size N+1).
#pragma once
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "shell/Memoire.h"

// The elements of an array: copied as one block, zeroed as bytes (every
// element type here reads all-zero bytes as its zero value).
template <typename T>
class BlocTableau {
    static_assert(std::is_trivially_copyable_v<T>, "array elements are copied as bytes");

public:
    BlocTableau() = default;
    // The copy gets its own block from memoire::Alloue, not zeroed since memcpy overwrites every
    // byte at once; an empty source leaves p_ null.
    BlocTableau(const BlocTableau& o) : n_(o.n_) {
        if (n_) {
            p_ = static_cast<T*>(memoire::Alloue(octets(n_), false));
            std::memcpy(p_, o.p_, octets(n_));
        }
    }
    BlocTableau(BlocTableau&& o) noexcept : p_(std::exchange(o.p_, nullptr)), n_(std::exchange(o.n_, 0)) {}
    BlocTableau& operator=(const BlocTableau& o) {
        if (this == &o) return *this;
        // With the same count the block already held is rewritten in place. Otherwise the new
        // block is built in a local and swapped in, so this array is unchanged if Alloue throws,
        // and the old block is freed by the local's destructor.
        if (n_ != o.n_) {
            BlocTableau neuf;
            if (o.n_) neuf.p_ = static_cast<T*>(memoire::Alloue(octets(o.n_), false));
            neuf.n_ = o.n_;
            swap(neuf);
        }
        if (n_) std::memcpy(p_, o.p_, octets(n_));
        return *this;
    }
    BlocTableau& operator=(BlocTableau&& o) noexcept {
        // The source is emptied into a temporary, which then takes this array's old block and
        // frees it on leaving the statement.
        BlocTableau(std::move(o)).swap(*this);
        return *this;
    }
    // Libere receives the same byte count the block was allocated with (n_ times the element
    // size), which decides whether it goes back to the heap or to the reserve of large blocks; a
    // null p_ with zero elements is accepted.
    ~BlocTableau() { memoire::Libere(p_, n_ * sizeof(T)); }
    void swap(BlocTableau& o) noexcept {
        std::swap(p_, o.p_);
        std::swap(n_, o.n_);
    }
    // n zero elements; the storage is kept when the count does not change.
    void zeros(std::size_t n) {
        // A new count gets a block that Alloue returns already zeroed; a large block fresh from
        // the system is not written at all. The same count keeps the block and clears it with
        // memset.
        if (n != n_) {
            BlocTableau neuf;
            if (n) neuf.p_ = static_cast<T*>(memoire::Alloue(octets(n), true));
            neuf.n_ = n;
            swap(neuf);
        } else if (n_) {
            std::memset(static_cast<void*>(p_), 0, octets(n_));
        }
    }
    void zero() {
        if (n_) std::memset(static_cast<void*>(p_), 0, octets(n_));
    }
    T* data() { return p_; }
    const T* data() const { return p_; }
    std::size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    T& operator[](std::size_t i) { return p_[i]; }
    const T& operator[](std::size_t i) const { return p_[i]; }
    bool operator==(const BlocTableau& o) const { return n_ == o.n_ && std::equal(p_, p_ + n_, o.p_); }

private:
    static std::size_t octets(std::size_t n) {
        // Refuses a count whose byte size would pass a quarter of the size_t range, the bound
        // Alloue also checks, so n * sizeof(T) cannot overflow. With an 8-byte T on a 64-bit
        // system the limit is about 2^59 elements.
        if (n > (static_cast<std::size_t>(-1) >> 2) / sizeof(T)) throw std::bad_alloc();
        return n * sizeof(T);
    }
    T* p_ = nullptr;
    std::size_t n_ = 0;
};

// Two-index array over one BlocTableau, n0 by n1 elements, with i running fastest: element (i, j)
// sits at i + n0*j, so for n0 = 3 element (2, 1) is at index 5.
template <typename T>
class Tableau2D {
public:
    Tableau2D() = default;
    Tableau2D(std::int64_t n0, std::int64_t n1) { redim(n0, n1); }
    // Re-dimensions and zeroes, as a ReDim without Preserve does.
    void redim(std::int64_t n0, std::int64_t n1) {
        // Storage is replaced only when the element count changes: redim(4, 6) after redim(6, 4)
        // keeps the block of 24 and zeroes it.
        data_.zeros(static_cast<std::size_t>(n0 * n1));
        n0_ = n0; n1_ = n1;
    }
    void clear() { data_.zero(); }
    // Unlike clear, which zeroes in place and keeps the block, release hands the storage back
    // through the destructor of the replaced block and leaves a 0 by 0 array.
    void release() { data_ = BlocTableau<T>(); n0_ = n1_ = 0; }
    T& operator()(std::int64_t i, std::int64_t j) {
        assert(i >= 0 && i < n0_ && j >= 0 && j < n1_);
        // Bounds are checked by assert only, so the check disappears when NDEBUG is defined.
        return data_[static_cast<std::size_t>(i + n0_ * j)];
    }
    const T& operator()(std::int64_t i, std::int64_t j) const {
        assert(i >= 0 && i < n0_ && j >= 0 && j < n1_);
        return data_[static_cast<std::size_t>(i + n0_ * j)];
    }
    // Row j (all i) is contiguous.
    T* ligne(std::int64_t j) { return data_.data() + n0_ * j; }
    const T* ligne(std::int64_t j) const { return data_.data() + n0_ * j; }
    std::int64_t n0() const { return n0_; }
    std::int64_t n1() const { return n1_; }
    bool vide() const { return data_.empty(); }
    T* data() { return data_.data(); }
    const T* data() const { return data_.data(); }
    std::size_t size() const { return data_.size(); }
    // Equal only when both shapes and all elements match: a 2 by 3 and a 3 by 2 array of zeros
    // differ.
    bool operator==(const Tableau2D& o) const { return n0_ == o.n0_ && n1_ == o.n1_ && data_ == o.data_; }

private:
    std::int64_t n0_ = 0, n1_ = 0;
    BlocTableau<T> data_;
};

// Three-index array: element (i, j, k) sits at i + n0*(j + n1*k). For 2 by 3 by 4, element (1, 2,
// 3) is at 1 + 2*(2 + 3*3) = 23, the last of 24.
template <typename T>
class Tableau3D {
public:
    Tableau3D() = default;
    Tableau3D(std::int64_t n0, std::int64_t n1, std::int64_t n2) { redim(n0, n1, n2); }
    void redim(std::int64_t n0, std::int64_t n1, std::int64_t n2) {
        // As in Tableau2D, the block is kept and zeroed when n0*n1*n2 is unchanged, whatever the
        // individual dimensions.
        data_.zeros(static_cast<std::size_t>(n0 * n1 * n2));
        n0_ = n0; n1_ = n1; n2_ = n2;
    }
    void clear() { data_.zero(); }
    void release() { data_ = BlocTableau<T>(); n0_ = n1_ = n2_ = 0; }
    T& operator()(std::int64_t i, std::int64_t j, std::int64_t k) {
        assert(i >= 0 && i < n0_ && j >= 0 && j < n1_ && k >= 0 && k < n2_);
        return data_[static_cast<std::size_t>(i + n0_ * (j + n1_ * k))];
    }
    const T& operator()(std::int64_t i, std::int64_t j, std::int64_t k) const {
        assert(i >= 0 && i < n0_ && j >= 0 && j < n1_ && k >= 0 && k < n2_);
        return data_[static_cast<std::size_t>(i + n0_ * (j + n1_ * k))];
    }
    // Plane k (all i, j) is contiguous.
    T* plan(std::int64_t k) { return data_.data() + n0_ * n1_ * k; }
    // Plane k starts at element n0*n1*k: with 2 by 3 planes, plane 2 starts at element 12.
    const T* plan(std::int64_t k) const { return data_.data() + n0_ * n1_ * k; }
    std::int64_t n0() const { return n0_; }
    std::int64_t n1() const { return n1_; }
    std::int64_t n2() const { return n2_; }
    bool vide() const { return data_.empty(); }
    T* data() { return data_.data(); }
    const T* data() const { return data_.data(); }
    std::size_t size() const { return data_.size(); }
    bool operator==(const Tableau3D& o) const {
        return n0_ == o.n0_ && n1_ == o.n1_ && n2_ == o.n2_ && data_ == o.data_;
    }

private:
    std::int64_t n0_ = 0, n1_ = 0, n2_ = 0;
    BlocTableau<T> data_;
};
