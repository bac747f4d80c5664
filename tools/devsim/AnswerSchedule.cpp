#include "AnswerSchedule.h"

#include <algorithm>

AnswerSchedule::AnswerSchedule(std::chrono::milliseconds spread, uint32_t seed) : spread_(spread), random_(seed) {}

void AnswerSchedule::AddProbe(std::size_t devices, Clock::time_point now, in_addr destination, int ifindex)
{
    if (spread_.count() <= 0)
        return;
    std::uniform_int_distribution<int64_t> delay(0, spread_.count() - 1);
    heap_.reserve(heap_.size() + devices);
    for (std::size_t device = 0; device < devices; ++device) {
        heap_.push_back({now + std::chrono::microseconds(delay(random_)), device, destination, ifindex});
        std::push_heap(heap_.begin(), heap_.end(), Later);
    }
}

int AnswerSchedule::TimeoutMs(Clock::time_point now) const
{
    if (heap_.empty())
        return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(heap_.front().due - now).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

void AnswerSchedule::TakeDue(Clock::time_point now, const std::function<void(const Answer&)>& send)
{
    while (!heap_.empty() && heap_.front().due <= now) {
        std::pop_heap(heap_.begin(), heap_.end(), Later);
        const Answer answer = heap_.back();
        heap_.pop_back();
        send(answer);
    }
}
