#pragma once
// The texts of the device table's number columns, and of its Result column.

#include "TableColumns.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

std::u16string_view ProductText(uint8_t productKind);   // column 2
std::u16string_view ModelText(uint8_t model);           // column 3
std::u16string TypeText(uint16_t typeNumber);           // column 4
std::u16string_view LicensedText(uint8_t licensed);     // column 5

// What a device's change reply says: 0 applied, anything else refused.
std::u16string_view ChangeResultText(int32_t changeResult);
// Why a reply's Result reads as it does: for a refusal its number and the usual cause, a
// wrong login (the device says no more); empty for a success.
std::u16string ChangeResultTip(int32_t changeResult);
// A change whose reply did not come within the reply timeout.
std::u16string_view NoReplyText();
// A request that never left: stopped before its turn, or refused by the PC's socket layer.
std::u16string_view NotSentText();
// Why the socket layer refused a request, from the sender's notice (its error negated);
// empty when it gave no reason.
std::u16string NotSentReason(intptr_t notice);
// "Not sent", with the reason after a colon when there is one: the whole outcome in one text.
std::u16string NotSentText(intptr_t notice);
