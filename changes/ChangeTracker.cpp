#include "ChangeTracker.h"

#include <algorithm>

void ChangeTracker::Begin(const std::vector<int>& rows, const std::vector<uint64_t>& leftBefore)
{
    ++change_;
    std::erase_if(awaited_, [this](const auto& entry) { return entry.second.change + 1 < change_; });
    queued_.assign(rows.begin(), rows.end());
    for (std::size_t k = 0; k < rows.size(); ++k)
        awaited_[rows[k]] = {change_, k < leftBefore.size() ? leftBefore[k] : 0, false, {}, false, {}};
    sent_ = 0;
    total_ = rows.size();
}

ChangeTracker::SentRequest ChangeTracker::Sent(bool left, Clock::time_point now)
{
    if (queued_.empty())
        return {};
    const int row = queued_.front();
    queued_.pop_front();
    ++sent_;
    const auto found = awaited_.find(row);
    if (found == awaited_.end())
        return {row, {}};
    const std::optional<int32_t> early = found->second.early;
    if (!left || early) {
        awaited_.erase(found);
        return {row, left ? early : std::nullopt};
    }
    found->second.left = true;
    found->second.leftAt = now;
    return {row, {}};
}

std::vector<int> ChangeTracker::Cancel(std::size_t removed)
{
    removed = std::min(removed, queued_.size());
    std::vector<int> rows(queued_.end() - static_cast<std::ptrdiff_t>(removed), queued_.end());
    queued_.resize(queued_.size() - removed);
    total_ -= removed;
    for (int row : rows)
        awaited_.erase(row);
    return rows;
}

bool ChangeTracker::TakeReply(int row, uint64_t leftNow, int32_t result)
{
    const auto found = awaited_.find(row);
    if (found == awaited_.end())
        return false;
    Awaited& awaited = found->second;
    if (!awaited.left) {
        // Counted as out, but the send may still fail: the notice decides.
        if (leftNow > awaited.leftBefore && !awaited.early)
            awaited.early = result;
        return false;
    }
    awaited_.erase(found);
    return true;
}

std::vector<int> ChangeTracker::Overdue(Clock::time_point now, Clock::duration timeout)
{
    std::vector<int> rows;
    for (auto& [row, entry] : awaited_) {
        if (entry.left && !entry.overdue && now - entry.leftAt >= timeout) {
            entry.overdue = true;
            rows.push_back(row);
        }
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool ChangeTracker::Watching() const
{
    return std::any_of(awaited_.begin(), awaited_.end(),
                       [](const auto& entry) { return entry.second.left && !entry.second.overdue; });
}

void ChangeTracker::Clear()
{
    queued_.clear();
    awaited_.clear();
    sent_ = 0;
    total_ = 0;
}
