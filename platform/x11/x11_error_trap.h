// X errors are asynchronous and, by default, end the process. Windows come and go between any two
// requests (a browser closes while its list is read), so the backend installs an error handler
// that counts errors instead, and asks "did anything fail since here?" where it matters.
#pragma once

#include <X11/Xlib.h>

namespace morvane::x11 {

// Installs the counting handler for the lifetime of the object and restores the previous handler
// afterwards. Nesting is allowed; the innermost restores the handler it replaced.
class ErrorHandlerScope {
 public:
  ErrorHandlerScope();
  ~ErrorHandlerScope();
  ErrorHandlerScope(const ErrorHandlerScope&) = delete;
  ErrorHandlerScope& operator=(const ErrorHandlerScope&) = delete;

 private:
  int (*previous_)(Display*, XErrorEvent*);
};

// Errors the handler has counted so far on `display`.
unsigned long ErrorCount(const Display* display);

// Marks a point in the request stream: Failed() flushes the requests made since and says whether
// any of them (on this display) produced an error.
class ErrorTrap {
 public:
  explicit ErrorTrap(Display* display);
  bool Failed();

 private:
  Display* display_;
  unsigned long start_;
};

}  // namespace morvane::x11
