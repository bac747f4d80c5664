#include "Strings.h"

#include "StringIds.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// An entry without an English text reads the same in both languages: it holds no Hangul
// (the table's test makes sure of that).
struct StringEntry {
    int id;
    std::u16string_view korean;
    std::u16string_view english = {};
};

// Sorted by id.
constexpr StringEntry kStrings[] = {
    {IDS_ABOUTBOX, u"Vantrel 정보(&A)...", u"&About Vantrel..."},
    {IDS_COL_ADDRESS, u"Address"},
    {IDS_SOCKETS_FAILED, u"Windows 소켓을 초기화하지 못했습니다.", u"Windows sockets could not be initialised."},
    {IDS_COL_VERSION, u"Version"},
    {IDS_COL_MODEL, u"Model"},
    {IDS_NOT_AVAILABLE, u"N/A"},
    {IDS_COL_PRODUCT, u"Product"},
    {IDS_COL_NO, u"No"},
    {IDS_COL_TYPE, u"Type"},
    {IDS_COL_RESULT, u"Result"},
    {IDS_COL_LICENSED, u"Licensed"},

    {IDS_T_ABOUT_CAPTION, u"Vantrel 정보", u"About Vantrel"},
    {IDS_T_ABOUT_VERSION, u"Vantrel, 버전 1.0", u"Vantrel, version 1.0"},
    {IDS_T_OK, u"확인", u"OK"},
    {IDS_T_MAIN_CAPTION, u"Vantrel"},
    {IDS_T_SCAN, u"Scan"},
    {IDS_T_NETWORK, u"Network"},
    {IDS_T_CLOSE, u"Close"},
    {IDS_T_STOPPED, u"Stopped"},
    {IDS_T_USER_ID, u"User ID :"},
    {IDS_T_PASSWORD, u"Password :"},
    {IDS_T_CLEAR, u"Clear"},
    {IDS_T_FILTER, u"Filter"},
    {IDS_T_APPLY, u"Apply"},
    {IDS_T_CANCEL, u"취소", u"Cancel"},
    {IDS_T_DHCP_LABEL, u"DHCP :"},
    {IDS_T_STATIC, u"Static"},
    {IDS_T_DHCP, u"DHCP"},
    {IDS_T_IP_ADDRESS, u"IP Address :"},
    {IDS_T_NETMASK, u"Netmask :"},
    {IDS_T_GATEWAY, u"Gateway :"},
    {IDS_T_DNS1, u"DNS 1 :"},
    {IDS_T_DNS2, u"DNS 2 :"},
    {IDS_T_MASTER_ADDRESS, u"Master address :"},
    {IDS_T_PORT, u"Port"},
    {IDS_T_HTTP_PORT, u"Http Port:", u"HTTP Port :"},
    {IDS_T_HTTPS_PORT, u"Https Port :", u"HTTPS Port :"},
    {IDS_T_SEQUENTIAL, u"Sequential"},
    {IDS_T_MASTER, u"Master"},
    {IDS_T_HTTPS, u"Https", u"HTTPS"},

    {IDS_STOP, u"Stop"},
    {IDS_SENDING_PROGRESS, u"Sending %1 / %2"},
    {IDS_LOGIN_TOO_LONG,
     u"The %1 is too long for the devices: it may take at most %2 bytes, and each character outside plain ASCII "
     u"takes two to four."},
    {IDS_PASSWORD, u"Password"},
    {IDS_USER_ID, u"User ID"},
    {IDS_STOPPED_BEFORE_TURN, u"Stopped before its turn"},
    {IDS_NOT_SENT_STOPPED, u"Not sent: stopped before its turn"},
    {IDS_INTERFACE_GONE,
     u"The interface %1 is gone, and the network change on it was stopped: %2 successful, %3 failed, %4 no reply, "
     u"%5 not sent. The change log keeps every outcome."},
    {IDS_SWITCH_DROP, u"%1 of %2 change requests have not been sent yet. Switch the interface and drop them?"},
    {IDS_SWITCH_STOP_WAITING,
     u"Replies to the network change are still awaited. Switch the interface and stop waiting?"},
    {IDS_CLOSE_DROP, u"%1 of %2 change requests have not been sent yet. Close Vantrel and drop them?"},
    {IDS_COUNT_SHOWN, u"%1 of %2"},
    {IDS_DEVICE_ONE, u" device, "},
    {IDS_DEVICE_MANY, u" devices, "},
    {IDS_CHECKED, u"%1 checked"},
    {IDS_LIST_FULL, u"Device list full (%1)"},
    {IDS_BIND_SERVER, u"  Bind Server %1 - %2"},
    {IDS_NO_GATEWAY, u"   \u00b7   this link has no default gateway"},
    {IDS_ERROR_CAPTION, u"Error = %1"},
    {IDS_OUTSIDE_SUBNET, u"Outside this PC's subnet %1/%2"},
    {IDS_SAME_ADDRESS_AS, u"Same address as %1"},
    {IDS_REASON, u"%1: %2"},
    {IDS_ANSWERS_DROPPED, u"시스템이 응답 %1개를 버림", u"%1 answers dropped by the system"},
    {IDS_INTERRUPTED, u"Interrupted"},
    {IDS_NOT_SENT_INTERRUPTED, u"Not sent: interrupted"},
    {IDS_STOPPED_WAITING, u"Stopped waiting"},
    {IDS_NO_REPLY_STOPPED_WAITING, u"No reply: stopped waiting"},

    {IDS_MENU_OPEN_HTTP, u"Open web page (HTTP)"},
    {IDS_MENU_OPEN_HTTPS, u"Open web page (HTTPS, port %1)"},
    {IDS_MENU_COPY_MAC, u"Copy MAC"},
    {IDS_MENU_COPY_ADDRESS, u"Copy address"},
    {IDS_MENU_COPY_ROW, u"Copy row"},
    {IDS_MENU_EXPORT, u"Export list\u2026"},
    {IDS_MENU_COPY_CHANGE_LOG, u"Copy change log location (%1)"},
    {IDS_EXPORT_CAPTION, u"Export list"},
    {IDS_EXPORT_FILTER, u"CSV files"},
    {IDS_EXPORT_FAILED, u"The list could not be written to the file."},
    {IDS_MENU_EDIT_SETTINGS, u"Edit my settings (%1)"},
    {IDS_SETTINGS_NOT_MADE, u"Your settings file %1 could not be made."},
    {IDS_SETTINGS_NOT_OPENED, u"No program could open your settings file %1. Open it in a text editor; the "
                              u"settings take effect at the next start."},
    {IDS_CHANGE_LOG_NOT_A_FILE,
     u"변경 기록 %1이(가) 일반 파일이 아니어서(예: FIFO) 이번 변경은 기록되지 않습니다. 그 이름에 있는 것을 "
     u"지우면 다음 변경부터 기록됩니다.",
     u"The change log %1 is not a regular file (a FIFO, say), so this change is not recorded in it. Remove what "
     u"stands at that name, and the next change is recorded."},
    {IDS_MENU_APPLY_PLAN, u"계획 파일 적용\u2026\tCtrl+O", u"Apply a plan file\u2026\tCtrl+O"},
    {IDS_PLAN_CAPTION, u"계획 파일 적용", u"Apply a plan file"},
    {IDS_MENU_AS_BUILT, u"준공 목록 내보내기\u2026", u"Export as-built list\u2026"},
    {IDS_AS_BUILT_CAPTION, u"준공 목록 내보내기", u"Export as-built list"},
    {IDS_MENU_RETRY_CHANGE, u"마지막 변경을 받지 못한 장치 %1개에 다시 보내기",
     u"Send the last change again to the %1 devices it did not reach"},
    {IDS_RETRY_QUESTION,
     u"마지막 변경이 선택한 장치 %1개에 적용되지 않았습니다. 장치마다 원래 보내려던 설정을 다시 보낼까요?\n\n"
     u"아니요: Network 대화 상자에서 새 설정을 고릅니다.",
     u"The last change did not go through to the checked devices (%1). Send each of them the settings it was "
     u"planned to get?\n\nNo: choose new settings in the Network dialog."},

    {IDS_PLAN_UNREADABLE, u"계획 파일 %1을(를) 읽을 수 없습니다.", u"The plan %1 cannot be read."},
    {IDS_PLAN_TOO_LARGE, u"계획 파일 %1이(가) 4 MiB보다 큽니다.", u"The plan %1 is larger than 4 MiB."},
    {IDS_PLAN_FAULTS, u"계획 파일 %1을(를) 쓸 수 없습니다. 아무것도 보내지 않았습니다.\n\n%2",
     u"The plan %1 cannot be used; nothing was sent.\n\n%2"},
    {IDS_PLAN_NOT_LISTED, u"%1: 목록에 없어 제외합니다.", u"%1: not in the list, left out."},
    {IDS_PLAN_NOTHING_SENT, u"%1\n\n아무것도 보내지 않았습니다.", u"%1\n\nNothing was sent."},
    {IDS_PLAN_SEND_MANY, u"변경 요청 %1개를 보낼까요?", u"Send %1 change requests?"},
    {IDS_PLAN_SEND_ONE, u"변경 요청 1개를 보낼까요?", u"Send 1 change request?"},
    {IDS_PLAN_PLANNED_CELL, u"계획: %1", u"Planned: %1"},
    {IDS_PLAN_NO_CHANGE_CELL, u"계획: 변경 없음", u"Planned: no change"},
    {IDS_PLAN_WHILE_SENDING, u"아직 요청을 보내는 중입니다. 모두 보낸 뒤에 계획 파일을 여십시오.",
     u"Requests are still going out; open the plan once they have left."},
    {IDS_PLAN_NO_DEVICE, u"계획의 장치가 하나도 목록에 없습니다. 아무것도 보내지 않았습니다.\n\n%1",
     u"None of the plan's devices is in the list; nothing was sent.\n\n%1"},
    {IDS_PLAN_START_CAPTION, u"시작 주소", u"Start address"},
    {IDS_PLAN_START_LABEL, u"계획에 MAC만 있습니다. 고정 주소를 이 주소부터",
     u"The plan lists MACs only. Number their"},
    {IDS_PLAN_START_NOTE, u"차례로 매깁니다 (비우면 각자 주소 유지):",
     u"static addresses upwards from (empty: each keeps its own):"},

    {IDS_TICK_SEQUENTIAL, u" Tick Sequential to number them upwards instead."},
    {IDS_SEND_SETTINGS_ANYWAY, u"%1\n\nSend the settings anyway?"},
    {IDS_SENDING_CELL, u"Sending..."},
    {IDS_VARIES, u"다름 (값 %1개)", u"varies (%1 values)"},
    {IDS_VARIES_TIP,
     u"선택한 장치들의 값이 %1가지입니다: %2\n비워 두면 장치마다 자기 값을 그대로 두고, 입력하면 선택한 모든 장치에 "
     u"보냅니다.",
     u"The checked devices have %1 values: %2\nLeft empty, each device keeps its own; typed, it goes to every checked "
     u"device."},
    {IDS_VARIES_MODE_TIP, u"선택한 장치들의 방식이 %1가지입니다: %2\n고르지 않으면 장치마다 자기 방식을 그대로 둡니다.",
     u"The checked devices have %1 modes: %2\nPick none, and each device keeps its own."},
    {IDS_VARIES_HTTPS_TIP,
     u"HTTPS가 %1대에서 켜져 있고 %2대에서 꺼져 있습니다. 이 상태로 두면 장치마다 자기 설정을 그대로 둡니다.",
     u"HTTPS is on in %1 of the checked devices and off in %2. Left like this, each device keeps its own."},
    {IDS_VARIES_MORE, u"그 밖에 %1개", u"%1 more"},
    {IDS_SEND_SETTINGS, u"%1\n\n설정을 보낼까요?", u"%1\n\nSend the settings?"},
    {IDS_SEND_SETTINGS_WARNED, u"%1\n\n%2\n\n그래도 설정을 보낼까요?", u"%1\n\n%2\n\nSend the settings anyway?"},

    {IDS_FIELD_IP_ADDRESS, u"IP Address"},
    {IDS_FIELD_NETMASK, u"Netmask"},
    {IDS_FIELD_GATEWAY, u"Gateway"},
    {IDS_FIELD_DNS1, u"DNS 1"},
    {IDS_FIELD_DNS2, u"DNS 2"},
    {IDS_FIELD_MASTER_ADDRESS, u"Master address"},
    {IDS_FIELD_HTTP_PORT, u"Http Port"},
    {IDS_FIELD_HTTPS_PORT, u"Https Port"},
    {IDS_START_ADDRESS_REFUSAL, u"Please Check IP Address, Max IP Number Is 254"},
    {IDS_ADDRESS_TEXT_TOO_LONG,
     u"The %1 text is too long for the device: it may take at most %2 bytes, and each character outside plain "
     u"ASCII takes two to four."},
    {IDS_PORT_RANGE, u"%1 must be a number from 0 to 65535."},
    {IDS_DEVICE_SENTENCE, u"%1: %2"},
    {IDS_PORT_NOT_ZERO, u"the %1 must be a number from 1 to 65535, not 0."},
    {IDS_NOT_DOTTED, u"the %1 \u201c%2\u201d is not a dotted IPv4 address such as 192.168.0.10."},
    {IDS_NOT_NETMASK,
     u"the Netmask %1 is not a netmask: its ones must come first and without gaps, as in 255.255.255.0."},
    {IDS_NETWORK_ADDRESS, u"the IP Address %1 is the network address of its subnet %2/%3, not a device's."},
    {IDS_BROADCAST_ADDRESS, u"the IP Address %1 is the broadcast address of its subnet %2/%3, not a device's."},
    {IDS_GATEWAY_OUTSIDE, u"%1: the Gateway %2 is outside the subnet %3/%4 of the new address %5."},
    {IDS_SAME_NEW_ADDRESS, u"%1 devices would all get %2."},
    {IDS_ADDRESS_HELD, u"%1: the new address %2 is held by the listed device %3, which this change leaves alone."},
    {IDS_LINES_MORE, u"\n그 밖에 %1개 더", u"\nand %1 more"},
    {IDS_OWN_ADDRESS, u"%1: 새 주소 %2은(는) 이 PC가 %3에서 쓰는 주소입니다.",
     u"%1: the new address %2 is this PC's own address on %3."},

    {IDS_FIELD_MODE, u"방식", u"Mode"},
    {IDS_FIELD_HTTPS, u"HTTPS"},
    {IDS_VALUE_STATIC, u"고정", u"static"},
    {IDS_VALUE_DHCP, u"DHCP"},
    {IDS_VALUE_ON, u"켬", u"on"},
    {IDS_VALUE_OFF, u"끔", u"off"},
    {IDS_VALUE_NONE, u"(없음)", u"(none)"},
    {IDS_SUMMARY_SINGLE, u"%1: %2 (지금 %3)", u"%1: %2 (now %3)"},
    {IDS_SUMMARY_ONE, u"%1: %3에 %2 (%4)", u"%1: %2 for %3 (%4)"},
    {IDS_SUMMARY_VALUES, u"%1: %5에 %3부터 %4까지 값 %2개 (%6)", u"%1: %2 values, %3 to %4, for %5 (%6)"},
    {IDS_SUMMARY_ALL, u"%1대 모두", u"all %1"},
    {IDS_SUMMARY_SOME, u"%2대 중 %1대", u"%1 of %2"},
    {IDS_SUMMARY_NOW_ONE, u"%1대는 지금 %2", u"%1 now %2"},
    {IDS_SUMMARY_NOW_MANY, u"%1대 바뀜", u"%1 change"},
    {IDS_SUMMARY_NOTHING, u"어느 장치의 설정도 바뀌지 않습니다.", u"No setting changes on any device."},

    {IDS_ERR_SOCKET_OPT, u"ERR_SOCKET_OPT\t\nThis PC does not let Vantrel listen for broadcast answers on port 8911."},
    {IDS_ERR_BIND_IN_USE, u"ERR_BIND\t\t\nPort 8911 is in use on this PC \u2014 is Vantrel already running?"},
    {IDS_ERR_BIND, u"ERR_BIND\t\t\nVantrel cannot listen on %1 port 8911%2. Choose another interface."},
    {IDS_ERR_MEMORY, u"ERR_MEMORY\t\t\nThere is not enough memory to receive the devices' answers."},
    {IDS_ERR_RECV, u"ERR_RECV\t\t\nReceiving the devices' answers failed; choose the interface again to listen anew."},
    {IDS_ERR_SEND, u"ERR_SEND\t\t\nSending from %1 port 8901 failed%2."},

    {IDS_YES, u"Yes"},
    {IDS_NO, u"No"},
    {IDS_CHANGE_APPLIED, u"Network setup successful"},
    {IDS_CHANGE_REFUSED, u"Failed to set network"},
    {IDS_NO_REPLY, u"No reply"},
    {IDS_NOT_SENT, u"Not sent"},
    {IDS_COL_MAC, u"MAC "},
    {IDS_CHANGE_REFUSED_TIP, u"장치가 설정을 거부했습니다(결과 %1). 대개 User ID나 Password가 틀린 것이 원인입니다.",
     u"The device refused the settings (result %1). A wrong User ID or Password is the usual cause."},
    {IDS_NOT_QUEUED, u"프로그램이 보내기 스레드를 시작하지 못했습니다",
     u"the program could not start its sending thread"},

    {IDS_NOTE_NUMBER_SETTING, u"%1 is not a whole number from %2 to %3: %4 is used"},
    {IDS_NOTE_LANGUAGE_SETTING, u"%1 is not auto, ko or en: auto is used"},

    {IDS_BOX_YES, u"예(&Y)", u"&Yes"},
    {IDS_BOX_NO, u"아니요(&N)", u"&No"},
    {IDS_WINDOW_RESTORE, u"이전 크기로(&R)", u"&Restore"},
    {IDS_WINDOW_MINIMIZE, u"최소화(&N)", u"Mi&nimize"},
    {IDS_WINDOW_MAXIMIZE, u"최대화(&X)", u"Ma&ximize"},
    {IDS_WINDOW_CLOSE, u"닫기(&C)", u"&Close"},
    {IDS_LINK_NOT_OPENED,
     u"웹 브라우저로 %1 링크를 열지 못했습니다.\n\n링크를 클립보드에 복사했습니다. 브라우저의 주소 창에 붙여 넣으세요.",
     u"The link %1 could not be opened in a web browser.\n\nIt is on the clipboard: paste it into a browser's address "
     u"bar."},
    {IDS_WINDOW_MOVE, u"이동(&M)", u"&Move"},
    {IDS_WINDOW_SIZE, u"크기 조정(&S)", u"&Size"},
};

constexpr bool SortedById()
{
    for (std::size_t i = 1; i < std::size(kStrings); ++i)
        if (kStrings[i - 1].id >= kStrings[i].id)
            return false;
    return true;
}
static_assert(SortedById(), "the string table is looked up by binary search");

constexpr auto kIds = [] {
    std::array<int, std::size(kStrings)> ids{};
    for (std::size_t i = 0; i < ids.size(); ++i)
        ids[i] = kStrings[i].id;
    return ids;
}();

}   // namespace

std::u16string_view LoadString(int id) { return LoadString(id, CurrentLanguage()); }

std::u16string_view LoadString(int id, Language language)
{
    const auto* entry = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                         [](const StringEntry& e, int key) { return e.id < key; });
    if (entry == std::end(kStrings) || entry->id != id)
        return {};
    if (language == Language::English && !entry->english.empty())
        return entry->english;
    return entry->korean;
}

std::u16string FormatString(int id, std::initializer_list<std::u16string_view> args)
{
    return FormatString(id, CurrentLanguage(), args);
}

std::u16string FormatString(int id, Language language, std::initializer_list<std::u16string_view> args)
{
    const std::u16string_view pattern = LoadString(id, language);
    std::u16string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char16_t c = pattern[i];
        if (c == u'%' && i + 1 < pattern.size()) {
            const char16_t next = pattern[i + 1];
            if (next == u'%') {
                out += u'%';
                ++i;
                continue;
            }
            if (next >= u'1' && next <= u'9') {
                const std::size_t k = static_cast<std::size_t>(next - u'1');
                if (k < args.size())
                    out += *(args.begin() + k);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::span<const int> StringTableIds() { return kIds; }
