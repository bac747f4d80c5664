// The resources that Windows reads from each built program, read back with the system's
// own calls: the icon that Explorer, the task bar and Installed apps show (every frame,
// the 256 pixel one as res/images draws it, and decodable at that size), the manifest,
// and the version with its copyright.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Program {
    const wchar_t* path;
    const wchar_t* fileName;
    const wchar_t* description;
};

const Program kPrograms[] = {
    {VANTREL_WINDOW_EXE, L"vantrel.exe", L"Vantrel"},
    {VANTREL_CLI_EXE, L"vantrel-cli.exe", L"Vantrel command line"},
};

constexpr WORD kProgramIcon = 128;

// The icon directory as a resource holds it (RT_GROUP_ICON): packed, with resource ids
// in place of file offsets.
#pragma pack(push, 2)
struct GroupIconEntry {
    BYTE width, height, colours, reserved;   // 0 stands for 256
    WORD planes, bitsPerPixel;
    DWORD bytes;
    WORD id;
};
struct GroupIconHeader {
    WORD reserved, type, count;
};
#pragma pack(pop)

std::string Utf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), size, nullptr, nullptr);
    return out;
}

// Test names and messages name the program.
void PrintTo(const Program& program, std::ostream* out) { *out << Utf8(program.fileName); }

class ProgramResources : public ::testing::TestWithParam<Program> {
protected:
    void SetUp() override
    {
        module = LoadLibraryExW(GetParam().path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module, nullptr) << Utf8(GetParam().path) << ": error " << GetLastError();
    }
    void TearDown() override
    {
        if (module)
            FreeLibrary(module);
    }

    // The bytes of one resource; empty when the program has none.
    std::string_view Resource(LPCWSTR type, WORD id) const
    {
        HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
        if (!found)
            return {};
        HGLOBAL loaded = LoadResource(module, found);
        const void* bytes = loaded ? LockResource(loaded) : nullptr;
        return bytes ? std::string_view(static_cast<const char*>(bytes), SizeofResource(module, found))
                     : std::string_view();
    }

    HMODULE module = nullptr;
};

std::string ReadFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_P(ProgramResources, IconHasEveryFrameAndTheLargeOneAsDrawn)
{
    const std::string_view group = Resource(RT_GROUP_ICON, kProgramIcon);
    ASSERT_GE(group.size(), sizeof(GroupIconHeader)) << "no icon " << kProgramIcon;
    GroupIconHeader header;
    std::memcpy(&header, group.data(), sizeof header);
    ASSERT_EQ(header.type, 1);
    ASSERT_EQ(group.size(), sizeof header + header.count * sizeof(GroupIconEntry));

    std::map<int, WORD> frameOfSize;
    for (int i = 0; i < header.count; ++i) {
        GroupIconEntry entry;
        std::memcpy(&entry, group.data() + sizeof header + i * sizeof entry, sizeof entry);
        const int size = entry.width == 0 ? 256 : entry.width;
        frameOfSize[size] = entry.id;
        EXPECT_EQ(entry.bitsPerPixel, 32) << size << " px";
        EXPECT_EQ(Resource(RT_ICON, entry.id).size(), entry.bytes) << size << " px";
    }
    ASSERT_EQ(frameOfSize.size(), 4u);
    for (int size : {16, 32, 48, 256})
        ASSERT_EQ(frameOfSize.count(size), 1u) << "no " << size << " px frame";

    // Kept as the PNG that res/images has, not a resampled copy.
    const std::string drawn = ReadFile(VANTREL_ICON_256_PNG);
    ASSERT_FALSE(drawn.empty()) << VANTREL_ICON_256_PNG;
    EXPECT_TRUE(Resource(RT_ICON, frameOfSize[256]) == drawn)
        << "the 256 px frame differs from " << VANTREL_ICON_256_PNG;

    // For each size the system picks that frame, and decodes it to a picture of that size.
    for (const auto& [size, id] : frameOfSize) {
        const int picked = LookupIconIdFromDirectoryEx(reinterpret_cast<PBYTE>(const_cast<char*>(group.data())), TRUE,
                                                       size, size, LR_DEFAULTCOLOR);
        EXPECT_EQ(picked, id) << size << " px";
        const std::string_view frame = Resource(RT_ICON, id);
        HICON icon =
            CreateIconFromResourceEx(reinterpret_cast<PBYTE>(const_cast<char*>(frame.data())),
                                     static_cast<DWORD>(frame.size()), TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR);
        ASSERT_NE(icon, nullptr) << size << " px: error " << GetLastError();
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bitmap{};
        GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, size);
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

TEST_P(ProgramResources, ManifestRunsAsInvokerOnTheSystemsCodePage)
{
    const std::string manifest(Resource(RT_MANIFEST, 1));
    ASSERT_FALSE(manifest.empty()) << "no manifest";
    EXPECT_NE(manifest.find(R"(<requestedExecutionLevel level="asInvoker" uiAccess="false"/>)"), std::string::npos);
    // Windows 10 and 11, 8.1, 8 and 7.
    for (const char* os : {"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
                           "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"})
        EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"") + os + "\"/>"), std::string::npos) << os;
    // The devices' 8-bit texts are in the system's ANSI code page, in both programs.
    EXPECT_EQ(manifest.find("activeCodePage"), std::string::npos);
    const std::string version = std::to_string(VANTREL_VERSION_MAJOR) + "." + std::to_string(VANTREL_VERSION_MINOR);
    EXPECT_NE(manifest.find("version=\"" + version + ".0.0\""), std::string::npos);
}

TEST_P(ProgramResources, VersionNamesTheProgramAndItsCopyright)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(GetParam().path, &ignored);
    ASSERT_GT(size, 0u) << "no version resource";
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(GetParam().path, 0, size, block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(MAKELONG(VANTREL_VERSION_MINOR, VANTREL_VERSION_MAJOR)));
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);

    const auto text = [&](const wchar_t* name) {
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
        wchar_t* value = nullptr;
        UINT chars = 0;
        if (!VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &chars) || !value)
            return std::wstring(L"(none)");
        return std::wstring(value);
    };
    EXPECT_EQ(text(L"OriginalFilename"), GetParam().fileName);
    EXPECT_EQ(text(L"FileDescription"), GetParam().description);
    EXPECT_EQ(text(L"ProductName"), L"Vantrel");
    EXPECT_EQ(text(L"CompanyName"), L"Vantrel");
    // The sign as one UTF-16 character, not the bytes of some code page.
    EXPECT_EQ(Utf8(text(L"LegalCopyright")), "Copyright \u00A9 2026 Vantrel developers");
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ProgramResources, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program>& info) {
                             return info.index == 0 ? std::string("Window") : std::string("CommandLine");
                         });

}   // namespace
