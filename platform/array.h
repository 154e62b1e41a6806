// array.h: 1-based, column-major arrays with explicit dimensions, owning (ArrayN) and viewing
// (ViewN). A(I, J) addresses the element of row I and column J, both counted from 1; the first
// index runs fastest in memory. Bounds are checked when KAVEL_BOUNDS_CHECK is defined (Debug and
// sanitizer builds) and cost nothing otherwise.
#ifndef PLATFORM_ARRAY_H
#define PLATFORM_ARRAY_H

#include <array>
#include <cstddef>
#include <span>
#include <type_traits>

#if !defined(NDEBUG) && !defined(KAVEL_BOUNDS_CHECK)
#define KAVEL_BOUNDS_CHECK 1
#endif

namespace platform {

[[noreturn]] void array_bounds_fault(long I, long N);

inline void check_index([[maybe_unused]] long I, [[maybe_unused]] long N)
{
#ifdef KAVEL_BOUNDS_CHECK
  if (I < 1 || I > N)
    array_bounds_fault(I, N);
#endif
}

//! A(I), I = 1 .. N, over storage owned elsewhere.
template<class T>
class View1 {
public:
  constexpr View1() = default;
  constexpr View1(T* p, int n)
    : p_(p)
    , n_(n)
  {}
  //! A read-only view of a writable one.
  template<class U>
  requires std::is_same_v<const U, T>
  constexpr View1(const View1<U>& v)
    : p_(v.data())
    , n_(v.size())
  {}
  template<class U>
  constexpr View1(std::span<U> s)
    : p_(s.data())
    , n_(static_cast<int>(s.size()))
  {}
  T& operator()(int I) const
  {
    check_index(I, n_);
    return p_[I - 1];
  }
  constexpr int size() const { return n_; }
  constexpr T* data() const { return p_; }
  std::span<T> span() const { return {p_, static_cast<std::size_t>(n_)}; }
  operator std::span<T>() const { return span(); }
  //! The view of A(FIRST) .. A(FIRST + LEN - 1): a section passed on as a shorter array.
  View1 section(int FIRST, int LEN) const
  {
    if (LEN > 0) {
      check_index(FIRST, n_);
      check_index(FIRST + LEN - 1, n_);
    }
    return View1(p_ + (FIRST - 1), LEN);
  }

private:
  T* p_ = nullptr;
  int n_ = 0;
};

//! A(I, J), I = 1 .. N1, J = 1 .. N2, column-major, over storage owned elsewhere.
template<class T>
class View2 {
public:
  constexpr View2() = default;
  constexpr View2(T* p, int n1, int n2)
    : p_(p)
    , n1_(n1)
    , n2_(n2)
  {}
  //! A read-only view of a writable one.
  template<class U>
  requires std::is_same_v<const U, T>
  constexpr View2(const View2<U>& v)
    : p_(v.data())
    , n1_(v.extent1())
    , n2_(v.extent2())
  {}
  T& operator()(int I, int J) const
  {
    check_index(I, n1_);
    check_index(J, n2_);
    return p_[static_cast<std::ptrdiff_t>(I - 1) + static_cast<std::ptrdiff_t>(J - 1) * n1_];
  }
  constexpr int extent1() const { return n1_; }
  constexpr int extent2() const { return n2_; }
  constexpr T* data() const { return p_; }
  constexpr int size() const { return n1_ * n2_; }
  //! Column J as a one-dimensional view.
  View1<T> column(int J) const
  {
    check_index(J, n2_);
    return View1<T>(p_ + static_cast<std::ptrdiff_t>(J - 1) * n1_, n1_);
  }

private:
  T* p_ = nullptr;
  int n1_ = 0;
  int n2_ = 0;
};

//! A(I, J, K), column-major, over storage owned elsewhere.
template<class T>
class View3 {
public:
  constexpr View3() = default;
  constexpr View3(T* p, int n1, int n2, int n3)
    : p_(p)
    , n1_(n1)
    , n2_(n2)
    , n3_(n3)
  {}
  //! A read-only view of a writable one.
  template<class U>
  requires std::is_same_v<const U, T>
  constexpr View3(const View3<U>& v)
    : p_(v.data())
    , n1_(v.extent1())
    , n2_(v.extent2())
    , n3_(v.extent3())
  {}
  T& operator()(int I, int J, int K) const
  {
    check_index(I, n1_);
    check_index(J, n2_);
    check_index(K, n3_);
    return p_[static_cast<std::ptrdiff_t>(I - 1) +
              n1_ *
                (static_cast<std::ptrdiff_t>(J - 1) + static_cast<std::ptrdiff_t>(K - 1) * n2_)];
  }
  constexpr int extent1() const { return n1_; }
  constexpr int extent2() const { return n2_; }
  constexpr int extent3() const { return n3_; }
  constexpr T* data() const { return p_; }

private:
  T* p_ = nullptr;
  int n1_ = 0;
  int n2_ = 0;
  int n3_ = 0;
};

//! An owning A(1 .. N), value-initialised (zero for numbers).
template<class T, int N>
struct Array1 {
  std::array<T, static_cast<std::size_t>(N)> a{};

  T& operator()(int I)
  {
    check_index(I, N);
    return a[static_cast<std::size_t>(I - 1)];
  }
  const T& operator()(int I) const
  {
    check_index(I, N);
    return a[static_cast<std::size_t>(I - 1)];
  }
  static constexpr int size() { return N; }
  T* data() { return a.data(); }
  const T* data() const { return a.data(); }
  View1<T> view() { return View1<T>(a.data(), N); }
  View1<const T> view() const { return View1<const T>(a.data(), N); }
  void fill(const T& v) { a.fill(v); }
};

//! An owning A(1 .. N1, 1 .. N2), column-major, value-initialised.
template<class T, int N1, int N2>
struct Array2 {
  std::array<T, static_cast<std::size_t>(N1) * N2> a{};

  T& operator()(int I, int J) { return view()(I, J); }
  const T& operator()(int I, int J) const { return view()(I, J); }
  static constexpr int extent1() { return N1; }
  static constexpr int extent2() { return N2; }
  T* data() { return a.data(); }
  const T* data() const { return a.data(); }
  View2<T> view() { return View2<T>(a.data(), N1, N2); }
  View2<const T> view() const { return View2<const T>(a.data(), N1, N2); }
  View1<T> column(int J) { return view().column(J); }
  View1<const T> column(int J) const { return view().column(J); }
  void fill(const T& v) { a.fill(v); }
};

//! An owning A(1 .. N1, 1 .. N2, 1 .. N3), column-major, value-initialised.
template<class T, int N1, int N2, int N3>
struct Array3 {
  std::array<T, static_cast<std::size_t>(N1) * N2 * N3> a{};

  T& operator()(int I, int J, int K) { return view()(I, J, K); }
  const T& operator()(int I, int J, int K) const { return view()(I, J, K); }
  T* data() { return a.data(); }
  const T* data() const { return a.data(); }
  View3<T> view() { return View3<T>(a.data(), N1, N2, N3); }
  View3<const T> view() const { return View3<const T>(a.data(), N1, N2, N3); }
  void fill(const T& v) { a.fill(v); }
};

} // namespace platform

#endif // PLATFORM_ARRAY_H
