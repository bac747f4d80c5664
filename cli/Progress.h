#pragma once
// How far a long run has come, on one line of standard error that is overwritten, as
// "Sending 5 / 20": only when standard error is a terminal, so that a script's captured
// diagnostics get no such lines.

#include <cstddef>
#include <ostream>
#include <string>

class Progress {
public:
    // On standard error when it is a terminal; silent otherwise.
    Progress();
    // On `out` when `shown`.
    Progress(std::ostream& out, bool shown) : out_(out), shown_(shown) {}
    ~Progress() { Finish(); }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // `done` of `total` requests have left.
    void Sent(std::size_t done, std::size_t total);

    // Clears the line, so that what follows starts on an empty one.
    void Finish();

private:
    std::ostream& out_;
    const bool shown_;
    std::size_t width_ = 0;   // of the line shown now; 0: none is
};
