// SPDX-License-Identifier: MIT
// Captures what a piece of code prints on standard output, at the level of
// the file descriptor, so that the C library's buffering is included.
#ifndef TARVELO_TESTS_STDOUT_CAPTURE_H
#define TARVELO_TESTS_STDOUT_CAPTURE_H

#include <functional>
#include <string>

std::string capture_stdout(const std::function<void()>& action);

#endif
