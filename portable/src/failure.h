#pragma once
// Failures travel as values: a function returns `Status` or `Result<T>`, and the caller asks
// ok() before anything else.
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace zarvel {

struct Failure {
  std::string description;  // the platform's text for the failure
  int code = 0;             // errno or GetLastError value, 0 when none applies
  bool notFound = false;    // the file or folder does not exist
  bool tooLarge = false;    // a read with a limit found more bytes than the limit
};

// The outcome of a step that gives no value. There is no conversion to bool, so that a call
// site says which outcome it means: `if (!s.ok())`, `return Status::success();`.
class [[nodiscard]] Status {
 public:
  static Status success() { return Status(); }
  Status(Failure failure) : failure_(std::move(failure)) {}
  bool ok() const { return !failure_; }
  const Failure& failure() const { return *failure_; }

 private:
  Status() = default;
  std::optional<Failure> failure_;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::move(value)) {}
  Result(Failure failure) : v_(std::move(failure)) {}
  bool ok() const { return v_.index() == 0; }
  T& value() { return std::get<0>(v_); }
  const T& value() const { return std::get<0>(v_); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  const Failure& failure() const { return std::get<1>(v_); }

 private:
  std::variant<T, Failure> v_;
};

}  // namespace zarvel
