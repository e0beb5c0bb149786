// Fixed-shape arrays with the index spaces of the old program: the first index
// varies fastest, bounds are 0..n-1 (an inclusive upper bound N is a size N+1).
#pragma once
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

template <typename T>
class Tableau2D {
public:
    Tableau2D() = default;
    Tableau2D(std::int64_t n0, std::int64_t n1) { redim(n0, n1); }
    // Re-dimensions and zeroes, as a ReDim without Preserve does.
    void redim(std::int64_t n0, std::int64_t n1) {
        n0_ = n0; n1_ = n1;
        data_.assign(static_cast<std::size_t>(n0 * n1), T{});
    }
    void clear() { std::fill(data_.begin(), data_.end(), T{}); }
    void release() { data_.clear(); data_.shrink_to_fit(); n0_ = n1_ = 0; }
    T& operator()(std::int64_t i, std::int64_t j) {
        assert(i >= 0 && i < n0_ && j >= 0 && j < n1_);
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
    bool operator==(const Tableau2D& o) const { return n0_ == o.n0_ && n1_ == o.n1_ && data_ == o.data_; }

private:
    std::int64_t n0_ = 0, n1_ = 0;
    std::vector<T> data_;
};

template <typename T>
class Tableau3D {
public:
    Tableau3D() = default;
    Tableau3D(std::int64_t n0, std::int64_t n1, std::int64_t n2) { redim(n0, n1, n2); }
    void redim(std::int64_t n0, std::int64_t n1, std::int64_t n2) {
        n0_ = n0; n1_ = n1; n2_ = n2;
        data_.assign(static_cast<std::size_t>(n0 * n1 * n2), T{});
    }
    void clear() { std::fill(data_.begin(), data_.end(), T{}); }
    void release() { data_.clear(); data_.shrink_to_fit(); n0_ = n1_ = n2_ = 0; }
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
    std::vector<T> data_;
};
