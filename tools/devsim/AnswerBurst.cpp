#include "AnswerBurst.h"

void AnswerBurst::Build(const std::vector<SimDevice>& devices)
{
    answers_.resize(devices.size());
    views_.clear();
    views_.reserve(devices.size());
    for (std::size_t i = 0; i < devices.size(); ++i) {
        devwire::WriteAnnouncement(devices[i], answers_[i]);
        views_.emplace_back(answers_[i]);
    }
}
