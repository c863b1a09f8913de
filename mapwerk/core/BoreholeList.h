/*
 * Wraps a vector so that mutable access and change go through one private step that raises a
 * counter before the vector's own operation runs. Const overloads go straight to the base and
 * leave the counter alone. A consumer stores the counter with its derived data and compares it
 * later, as the hit grid does. The counter moves when access is handed out, not when a record is
 * written, so take a fresh reference or iterator for each round of changes instead of keeping an
 * old one.
 */
#pragma once
// The map's borehole list: a vector of SLog records that counts every access
// through which a record could change (any non-const access, and every
// assignment, insertion and removal). What the map derives from the
// positions (the hit grid) is made again when the count moved. Code that
// only reads should read through a const reference, which counts nothing.
#include "MapRecords.h"

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace mapwerk {

// The vector's functions are hidden here, not overridden, so a call made through a plain
// std::vector<SLog> reference is not counted. A range-for over a non-const list adds 2, one for
// begin() and one for end(), even if the loop only reads.
class TBoreholeList : public std::vector<SLog> {
  using Base = std::vector<SLog>;

public:
  using Base::Base;
  TBoreholeList() = default;
  TBoreholeList(const Base& other) : Base(other) {}
  TBoreholeList(Base&& other) : Base(std::move(other)) {}
  TBoreholeList(const TBoreholeList&) = default;
  // The new list carries the count on, and the source's count rises because its records were taken
  // away.
  TBoreholeList(TBoreholeList&& other) noexcept : Base(std::move(other)), writes_(other.writes_) { ++other.writes_; }
  ~TBoreholeList() = default;

  TBoreholeList& operator=(const TBoreholeList& other) { return Assign(other); }
  TBoreholeList& operator=(TBoreholeList&& other) noexcept {
    ++other.writes_;
    return Assign(std::move(other));
  }
  TBoreholeList& operator=(const Base& other) { return Assign(other); }
  TBoreholeList& operator=(Base&& other) { return Assign(std::move(other)); }
  // A braced list needs its own overload, since a template parameter cannot be deduced from
  // braces; the same holds for assign and insert.
  TBoreholeList& operator=(std::initializer_list<SLog> items) { return Assign(items); }

  // How many write accesses the list has had.
  std::uint64_t Writes() const { return writes_; }

  SLog& operator[](size_type i) { return Write().Base::operator[](i); }
  const SLog& operator[](size_type i) const { return Base::operator[](i); }
  SLog& at(size_type i) { return Write().Base::at(i); }
  const SLog& at(size_type i) const { return Base::at(i); }
  SLog& front() { return Write().Base::front(); }
  const SLog& front() const { return Base::front(); }
  SLog& back() { return Write().Base::back(); }
  const SLog& back() const { return Base::back(); }
  SLog* data() { return Write().Base::data(); }
  const SLog* data() const { return Base::data(); }
  iterator begin() { return Write().Base::begin(); }
  const_iterator begin() const { return Base::begin(); }
  iterator end() { return Write().Base::end(); }
  const_iterator end() const { return Base::end(); }
  reverse_iterator rbegin() { return Write().Base::rbegin(); }
  const_reverse_iterator rbegin() const { return Base::rbegin(); }
  reverse_iterator rend() { return Write().Base::rend(); }
  const_reverse_iterator rend() const { return Base::rend(); }

  template <class... A> void assign(A&&... a) { Write().Base::assign(std::forward<A>(a)...); }
  void assign(std::initializer_list<SLog> items) { Write().Base::assign(items); }
  void push_back(const SLog& item) { Write().Base::push_back(item); }
  void push_back(SLog&& item) { Write().Base::push_back(std::move(item)); }
  template <class... A> SLog& emplace_back(A&&... a) { return Write().Base::emplace_back(std::forward<A>(a)...); }
  template <class... A> iterator emplace(const_iterator at, A&&... a) {
    return Write().Base::emplace(at, std::forward<A>(a)...);
  }
  template <class... A> iterator insert(const_iterator at, A&&... a) {
    return Write().Base::insert(at, std::forward<A>(a)...);
  }
  iterator insert(const_iterator at, std::initializer_list<SLog> items) { return Write().Base::insert(at, items); }
  iterator erase(const_iterator at) { return Write().Base::erase(at); }
  iterator erase(const_iterator first, const_iterator last) { return Write().Base::erase(first, last); }
  void pop_back() { Write().Base::pop_back(); }
  void clear() { Write().Base::clear(); }
  template <class... A> void resize(A&&... a) { Write().Base::resize(std::forward<A>(a)...); }
  void swap(Base& other) {
    Write().Base::swap(other);
  }

private:
  TBoreholeList& Write() {
    ++writes_;
    return *this;
  }
  // Assigns only the vector part, so the target keeps its own count and moves it on by one: a list
  // at 7 assigned from one at 3 ends at 8. Copying the source's count instead could bring back a
  // number that a consumer had already stored.
  template <class T> TBoreholeList& Assign(T&& items) {
    Write().Base::operator=(std::forward<T>(items));
    return *this;
  }

  std::uint64_t writes_ = 0;
};

} // namespace mapwerk
