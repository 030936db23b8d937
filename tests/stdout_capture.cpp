// SPDX-License-Identifier: MIT
// Standard output is pointed at a temporary file while the action runs.
#include "stdout_capture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

std::string capture_stdout(const std::function<void()>& action)
{
    std::fflush(stdout);
    std::FILE* sink = std::tmpfile();
    if (sink == nullptr) {
        std::abort();
    }
    const int saved = dup(STDOUT_FILENO);
    dup2(fileno(sink), STDOUT_FILENO);

    action();

    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);

    std::string captured;
    std::rewind(sink);
    for (int c = std::fgetc(sink); c != EOF; c = std::fgetc(sink)) {
        captured.push_back(static_cast<char>(c));
    }
    std::fclose(sink);
    return captured;
}
