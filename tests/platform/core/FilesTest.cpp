/*
 * Exercises path splitting, file-name encoding, safe replacement of files and the CPreferences
 * singleton, with real files in a temporary folder and the preferences folder. The failure tests
 * first write good content, then provoke errors, and finally read the folder or file again to see
 * what survived.
 */
#include "TestSupport.h"

#include "Tov/PathUtils.h"
#include "foundation/Preferences.h"
#include "kescore/FileSupport.h"

#include <set>

using namespace TestSupport;
using namespace kescore::filesupport;
using namespace kescore::utility::FileUtils;
using namespace Tov::PathUtils;
using Orvo::foundation::CPreferences;
using testing::ElementsAre;

namespace {

TEST(Paths, SplitIntoFolderNameAndExtension)
{
    // Each row is joined and split again. The dot in the folder "/a.b/" must not give "plain" an
    // extension, "day.1" keeps its inner dot, and the leading dot of ".hidden" belongs to the
    // name.
    const std::u16string cases[][3] = {{u"/films/", u"day.1", u".mp4"},
                                       {u"/a.b/", u"plain", u""},
                                       {u"/home/", u".hidden", u""},
                                       {u"", u"50% \"off\": é", u".mov"}};
    for (const auto& [folder, name, extension] : cases) {
        const auto path = MakeFullPath(folder, name, extension);
        EXPECT_EQ(GetFullDirectoryPart(path), folder);
        EXPECT_EQ(GetFilePart(path), name);
        EXPECT_EQ(GetExtensionPart(path), extension);
    }
}

TEST(Paths, EncodedNamesStayInTheirFolderAndApart)
{
    // Chosen to collide under a careless encoding: turning "/" into "%2F" without also encoding
    // "%" would merge "a/b" with "a%2Fb", and stopping at the null character would merge the
    // seventh name with "a".
    const std::u16string names[] = {u"../x", u"a/b", u"a%2Fb", u"..", u"", u"%", {u'a', 0, u'b'}, u"a", u"日本 1.5"};
    std::set<std::u16string> files;
    for (const auto& name : names) {
        const auto file = EncodeFileName(name);
        File::Write(TempPath(file), "x");
        files.insert(file);
    }
    EXPECT_EQ(files.size(), std::size(names));
    // The set proves the names distinct as strings; the listing proves that each also made its own
    // file inside the folder.
    EXPECT_EQ(ListFolder(TempPath(u"")).size(), std::size(names));
    EXPECT_TRUE(files.contains(u"日本 1.5"));
}

TEST(SafeSave, AFailedWriteLeavesOnlyTheOldFile)
{
    const auto path = TempPath(u"file");
    File::Write(path, "old");
    {
        // The write of 100 bytes passes the limit of 10 and fails, as on a full disk.
        const FileSizeLimit fullDisk(10);
        EXPECT_THROW(File::Write(path, std::string(100, 'n')), FileError);
    }
    // The path already exists, which CommitAsNew treats as an error instead of replacing the file.
    EXPECT_THROW(SafeSave(path).CommitAsNew(), FileError);
    EXPECT_THROW(File::Write(TempPath(u"missing/file"), "new"), FileError);
    EXPECT_THROW(File::Write(u"/dev/null", "new"), FileError);
    // The file holds three bytes, one more than the limit of 2 given here.
    EXPECT_THROW(File::Read(path, 2), FileError);
    EXPECT_EQ(File::Read(path), "old");
    EXPECT_THAT(ListFolder(TempPath(u"")), ElementsAre("file"));
}

TEST(Preferences, EveryTypeComesBackFromTheFile)
{
    auto& preferences = CPreferences::GetInstance();
    preferences.Set("flag", false);
    preferences.Set("number", 0xFFFFFF02u);
    preferences.Set("real", 0.1);
    // Markup in the key, outer spaces, a line break and a character that takes two UTF-16 units
    // all have to survive the XML.
    preferences.Set("text <&>", u" two\nlines 😀 ");
    preferences.SetSettingsWindowPos({-5, 6, 700, 800});

    // What another process does: the file is replaced, and has one more entry.
    const auto path = MakeFullPath(Dir::PrefDir(), u"preferences.xml");
    auto bytes = File::Read(path);
    File::Write(path, bytes.insert(bytes.find("</Preferences>"), R"(<Bool key="other" value="true"/>)"));

    // The same instance made the earlier writes, so it has to notice the replaced file to find
    // this entry.
    EXPECT_EQ(preferences.Get<bool>("other"), true);
    EXPECT_EQ(preferences.Get<bool>("flag"), false);
    EXPECT_EQ(preferences.Get<std::uint32_t>("number"), 0xFFFFFF02u);
    EXPECT_EQ(preferences.Get<double>("real"), 0.1);
    EXPECT_EQ(preferences.Get<std::u16string>("text <&>"), u" two\nlines 😀 ");
    EXPECT_EQ(preferences.GetSettingsWindowPos(), (CPreferences::WindowPos{-5, 6, 700, 800}));
    // A stored number is not converted to a bool; asking for the wrong type is like asking for a
    // missing key.
    EXPECT_EQ(preferences.Get<bool>("number"), std::nullopt);
}

TEST(Preferences, ADamagedFileGivesWhatItCanAndIsKept)
{
    // The text breaks off inside its third element, after one unreadable value and one good one.
    const std::string damaged = R"(<Preferences><Number key="bad" value="x"/><Number key="good" value="7"/><Bo)";
    Tov::Directory::ConstructDirectory(Dir::PrefDir());
    File::Write(MakeFullPath(Dir::PrefDir(), u"preferences.xml"), damaged);

    auto& preferences = CPreferences::GetInstance();
    EXPECT_EQ(preferences.Get<std::uint32_t>("bad"), std::nullopt);
    EXPECT_TRUE(preferences.Set("new", true));
    // Read after Set has saved, so the good entry must have been carried over along with the new
    // one.
    EXPECT_EQ(preferences.Get<std::uint32_t>("good"), 7u);
    EXPECT_EQ(File::Read(MakeFullPath(Dir::PrefDir(), u"preferences-damaged-1.xml")), damaged);
}

} // namespace
