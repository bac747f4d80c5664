#include "WaitingNotices.h"

#include "Protocol.h"

std::size_t* WaitingNotices::CountOf(uint32_t code)
{
    return code == SCAN_MSG_DEVICE ? &devices_ : code == SCAN_MSG_SET_RESULT ? &replies_ : nullptr;
}

bool WaitingNotices::Admit(uint32_t code)
{
    std::size_t* count = CountOf(code);
    if (!count)
        return true;
    if (*count >= (code == SCAN_MSG_DEVICE ? MAX_QUEUED_DEVICES : MAX_QUEUED_REPLIES)) {
        ++dropped_;
        return false;
    }
    ++*count;
    return true;
}

void WaitingNotices::Release(uint32_t code)
{
    if (std::size_t* count = CountOf(code); count && *count > 0)
        --*count;
}
