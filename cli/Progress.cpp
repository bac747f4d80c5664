#include "Progress.h"

#include "ConsoleSystem.h"

#include <iostream>

Progress::Progress() : Progress(std::cerr, console::ErrorIsTerminal()) {}

void Progress::Sent(std::size_t done, std::size_t total)
{
    if (!shown_)
        return;
    const std::string line = "Sending " + std::to_string(done) + " / " + std::to_string(total);
    // Blanks over what is left of a longer line before.
    const std::string rest(width_ > line.size() ? width_ - line.size() : 0, ' ');
    out_ << '\r' << line << rest << std::flush;
    width_ = line.size();
}

void Progress::Finish()
{
    if (!shown_ || width_ == 0)
        return;
    out_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
    width_ = 0;
}
