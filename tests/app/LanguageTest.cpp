// The string table in both languages, and which language the program starts in.

#include "CommandLine.h"
#include "DialogTemplate.h"
#include "LanguageChoice.h"
#include "Resource.h"
#include "StringIds.h"
#include "Strings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

bool HasHangul(std::u16string_view text)
{
    for (char16_t c : text)
        if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF))
            return true;
    return false;
}

TEST(StringTable, EveryIdHasBothLanguagesAndEnglishHasNoHangul)
{
    ASSERT_FALSE(StringTableIds().empty());
    int previous = 0;
    for (const int id : StringTableIds()) {
        SCOPED_TRACE(id);
        EXPECT_GT(id, previous) << "ids ascend and are unique";
        previous = id;
        EXPECT_FALSE(LoadString(id, Language::Korean).empty());
        EXPECT_FALSE(LoadString(id, Language::English).empty());
        EXPECT_FALSE(HasHangul(LoadString(id, Language::English)));
    }
    EXPECT_TRUE(LoadString(99, Language::English).empty());
    EXPECT_TRUE(LoadString(147, Language::Korean).empty());
}

TEST(StringTable, HistoricEntriesAndTheirTranslations)
{
    const struct {
        int id;
        std::u16string_view korean, english;
    } cases[] = {
        {IDS_ABOUTBOX, u"Vantrel 정보(&A)...", u"&About Vantrel..."},
        {IDS_SOCKETS_FAILED, u"Windows 소켓을 초기화하지 못했습니다.", u"Windows sockets could not be initialised."},
        {IDS_NOT_AVAILABLE, u"N/A", u"N/A"},
        {IDS_COL_RESULT, u"Result", u"Result"},
        {IDS_T_OK, u"확인", u"OK"},
        {IDS_T_CANCEL, u"취소", u"Cancel"},
        {IDS_T_ABOUT_CAPTION, u"Vantrel 정보", u"About Vantrel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(LoadString(c.id, Language::Korean), c.korean);
        EXPECT_EQ(LoadString(c.id, Language::English), c.english);
    }
}

TEST(StringTable, FormatsArgumentsInOrder)
{
    EXPECT_EQ(FormatString(IDS_SENDING_PROGRESS, Language::English, {u"3", u"7"}), u"Sending 3 / 7");
    EXPECT_EQ(FormatString(IDS_GATEWAY_OUTSIDE, Language::English, {u"m", u"g", u"s", u"24", u"a"}),
              u"m: the Gateway g is outside the subnet s/24 of the new address a.");
    EXPECT_EQ(FormatString(IDS_CHANGE_REFUSED_TIP, Language::English, {u"3"}),
              u"The device refused the settings (result 3). A wrong User ID or Password is the usual cause.");
    // An argument is put in as it is, never read as a pattern itself.
    EXPECT_EQ(FormatString(IDS_CHECKED, Language::Korean, {u"%1%2"}), u"%1%2 checked");
    EXPECT_EQ(FormatString(IDS_CHECKED, Language::Korean, {}), u" checked");
}

TEST(StringTable, TemplatesCarryTheTextsOfTheirLanguage)
{
    for (const Language language : {Language::Korean, Language::English}) {
        for (const int id : {IDD_ABOUTBOX, IDD_MAIN, IDD_NETWORK}) {
            const DialogTemplate& t = TemplateById(id, language);
            SCOPED_TRACE(id);
            EXPECT_NE(t.captionId, 0);
            EXPECT_STRNE(t.caption, "");
            for (const ControlSpec& c : t.controls) {
                EXPECT_EQ(c.textId == 0, std::string(c.text).empty()) << c.id;
                if (language == Language::English)
                    EXPECT_EQ(std::string(c.text).find("\xEA"), std::string::npos) << "no Hangul: " << c.text;
            }
        }
    }
    // One set of positions: only the texts differ.
    const DialogTemplate& ko = TemplateById(IDD_NETWORK, Language::Korean);
    const DialogTemplate& en = TemplateById(IDD_NETWORK, Language::English);
    ASSERT_EQ(ko.controls.size(), en.controls.size());
    for (std::size_t i = 0; i < ko.controls.size(); ++i) {
        EXPECT_EQ(ko.controls[i].x, en.controls[i].x);
        EXPECT_EQ(ko.controls[i].width, en.controls[i].width);
    }
    EXPECT_STREQ(TemplateById(IDD_NETWORK, Language::Korean).controls[1].text, "취소");
    EXPECT_STREQ(TemplateById(IDD_NETWORK, Language::English).controls[1].text, "Cancel");
}

// The locale variables as a test gives them.
std::map<std::string, std::string> environment;
const char* Lookup(const char* name)
{
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
}

TEST(LanguageChoice, FromTheLocaleVariables)
{
    const struct {
        const char* name;
        std::map<std::string, std::string> variables;
        Language expected;
    } cases[] = {
        {"nothing set", {}, Language::Korean},
        {"all empty", {{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", ""}}, Language::Korean},
        {"LANG Korean", {{"LANG", "ko_KR.UTF-8"}}, Language::Korean},
        {"LANG bare ko", {{"LANG", "ko"}}, Language::Korean},
        {"LANG upper case", {{"LANG", "KO_KR"}}, Language::Korean},
        {"LANG English", {{"LANG", "en_US.UTF-8"}}, Language::English},
        {"LANG German", {{"LANG", "de_DE@euro"}}, Language::English},
        {"C is not Korean", {{"LANG", "C"}}, Language::English},
        {"C.UTF-8", {{"LANG", "C.UTF-8"}}, Language::English},
        {"POSIX", {{"LC_ALL", "POSIX"}}, Language::English},
        {"kok is Konkani", {{"LANG", "kok_IN"}}, Language::English},
        {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "ko_KR.UTF-8"}, {"LANG", "en_US.UTF-8"}}, Language::Korean},
        {"LC_ALL before LC_MESSAGES", {{"LC_ALL", "en_GB.UTF-8"}, {"LC_MESSAGES", "ko_KR.UTF-8"}}, Language::English},
        {"LANGUAGE first", {{"LANGUAGE", "ko"}, {"LC_ALL", "en_US.UTF-8"}}, Language::Korean},
        {"LANGUAGE's first entry", {{"LANGUAGE", "en_US:ko"}, {"LANG", "ko_KR.UTF-8"}}, Language::English},
        {"LANGUAGE list, Korean first", {{"LANGUAGE", "ko_KR:en"}}, Language::Korean},
        {"empty LANGUAGE skipped", {{"LANGUAGE", ""}, {"LANG", "en_US"}}, Language::English},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        environment = c.variables;
        EXPECT_EQ(LanguageFromEnvironment(&Lookup), c.expected);
    }
    environment.clear();
}

TEST(LanguageChoice, OptionThenSettingThenSystem)
{
    using P = LanguagePick;
    const struct {
        P option, setting;
        Language system, expected;
    } cases[] = {
        {P::Auto, P::Auto, Language::Korean, Language::Korean},
        {P::Auto, P::Auto, Language::English, Language::English},
        {P::Auto, P::English, Language::Korean, Language::English},
        {P::Auto, P::Korean, Language::English, Language::Korean},
        {P::Korean, P::English, Language::English, Language::Korean},
        {P::English, P::Korean, Language::Korean, Language::English},
        {P::English, P::Auto, Language::Korean, Language::English},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseLanguage(c.option, c.setting, c.system), c.expected);
}

TEST(LanguageChoice, Setting)
{
    const struct {
        const char* value;
        LanguagePick expected;
        bool noted;
    } cases[] = {
        {"auto", LanguagePick::Auto, false},   {"ko", LanguagePick::Korean, false},
        {"EN", LanguagePick::English, false},  {"Ko", LanguagePick::Korean, false},
        {"", LanguagePick::Auto, true},        {"fr", LanguagePick::Auto, true},
        {"english", LanguagePick::Auto, true}, {"ko_KR", LanguagePick::Auto, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        std::string note;
        EXPECT_EQ(LanguageSetting(c.value, note), c.expected);
        EXPECT_EQ(!note.empty(), c.noted);
        if (c.noted && *c.value)
            EXPECT_EQ(note.find(c.value), std::string::npos) << "the value is not repeated";
    }

    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "language-test.conf";
    std::ofstream(file) << "# a comment\nlanguage = en\n";
    std::string note;
    EXPECT_EQ(ReadLanguageSetting(file.string(), note), LanguagePick::English);
    std::ofstream(file) << "max_devices = 5\n";
    EXPECT_EQ(ReadLanguageSetting(file.string(), note), LanguagePick::Auto);
    EXPECT_EQ(note, "") << "a missing entry is no fault";
    std::filesystem::remove(file);
}

TEST(LanguageChoice, CommandLineOption)
{
    const struct {
        std::vector<const char*> argv;
        bool runWindow;
        LanguagePick language;
    } cases[] = {
        {{"vantrel"}, true, LanguagePick::Auto},
        {{"vantrel", "--language", "en"}, true, LanguagePick::English},
        {{"vantrel", "--language=ko"}, true, LanguagePick::Korean},
        {{"vantrel", "--language", "KO"}, true, LanguagePick::Korean},
        {{"vantrel", "--language", "auto"}, false, LanguagePick::Auto},
        {{"vantrel", "--language", "fr"}, false, LanguagePick::Auto},
        {{"vantrel", "--language"}, false, LanguagePick::Auto},
        {{"vantrel", "--language="}, false, LanguagePick::Auto},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.argv.size()));
        const CommandLineOutcome outcome = ReadCommandLine(static_cast<int>(c.argv.size()), c.argv.data());
        EXPECT_EQ(outcome.runWindow, c.runWindow);
        EXPECT_EQ(outcome.language, c.language);
        EXPECT_EQ(outcome.exitCode, c.runWindow ? 0 : 2);
        if (!c.runWindow)
            EXPECT_NE(outcome.err.find("--language wants ko or en"), std::string::npos);
    }
    const CommandLineOutcome help = ReadCommandLine(2, std::vector<const char*>{"vantrel", "--help"}.data());
    EXPECT_NE(help.out.find("--language ko|en"), std::string::npos);
}

}   // namespace
