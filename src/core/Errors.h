#pragma once

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

namespace marlune::core {

// Base of every failure the library raises itself. KindName() is the short
// class name that the report service puts in front of the message.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  virtual const char* KindName() const noexcept = 0;
};

#define MARLUNE_ERROR_KIND(Name, Base)                               \
  class Name : public Base {                                         \
   public:                                                           \
    using Base::Base;                                                \
    const char* KindName() const noexcept override { return #Name; } \
  }

MARLUNE_ERROR_KIND(InvalidOperationError, Error);
MARLUNE_ERROR_KIND(NotSupportedError, Error);
MARLUNE_ERROR_KIND(InvalidCastError, Error);
MARLUNE_ERROR_KIND(InvalidDataError, Error);
MARLUNE_ERROR_KIND(FormatError, Error);
MARLUNE_ERROR_KIND(OverflowError, Error);
MARLUNE_ERROR_KIND(ObjectDisposedError, Error);
MARLUNE_ERROR_KIND(XmlError, Error);
MARLUNE_ERROR_KIND(OperationCanceledError, Error);

// An input/output failure; code is the operating system's error number (0 when none).
class IoError : public Error {
 public:
  explicit IoError(const std::string& message, int code = 0) : Error(message), code_(code) {}
  const char* KindName() const noexcept override { return "IoError"; }
  int Code() const noexcept { return code_; }

 private:
  int code_;
};

// An exhausted byte or work budget; carries the budget that was exceeded. It
// is an invalid-data failure to everyone who reports it.
class SizeLimitExceededError : public InvalidDataError {
 public:
  SizeLimitExceededError(const std::string& message, std::int64_t budget)
      : InvalidDataError(message), budget_(budget) {}
  std::int64_t Budget() const noexcept { return budget_; }

 private:
  std::int64_t budget_;
};

// A bad argument; carries the parameter name (may be empty).
class ArgumentError : public Error {
 public:
  explicit ArgumentError(const std::string& message, std::string paramName = {})
      : Error(message), paramName_(std::move(paramName)) {}
  const char* KindName() const noexcept override { return "ArgumentError"; }
  const std::string& ParamName() const noexcept { return paramName_; }

 private:
  std::string paramName_;
};

class ArgumentNullError : public ArgumentError {
 public:
  explicit ArgumentNullError(std::string paramName, const std::string& message = "Value cannot be null.")
      : ArgumentError(message, std::move(paramName)) {}
  const char* KindName() const noexcept override { return "ArgumentNullError"; }
};

class ArgumentOutOfRangeError : public ArgumentError {
 public:
  ArgumentOutOfRangeError(std::string paramName, const std::string& message)
      : ArgumentError(message, std::move(paramName)) {}
  const char* KindName() const noexcept override { return "ArgumentOutOfRangeError"; }
};

#undef MARLUNE_ERROR_KIND

// The two common range refusals with their fixed texts:
// "'name' must be a non-negative value." and
// "'name' must be less than or equal to 'limit'.".
ArgumentOutOfRangeError NegativeValueError(const std::string& paramName);
ArgumentOutOfRangeError AboveLimitError(const std::string& paramName, std::int64_t limit);

// The short kind name of any exception: KindName() for our own errors, fixed
// names for the standard ones.
const char* KindNameOf(const std::exception& error) noexcept;

}  // namespace marlune::core
