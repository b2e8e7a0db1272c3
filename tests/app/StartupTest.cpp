/*
 * Runs the start-up with chosen command lines and stored settings, then reads the outcome from the
 * profile, the program and artwork folder globals, the current directory and the requests CUiSeam
 * recorded. InitEnvironment shows its message boxes inside the one call, so a test queues the
 * answers before it calls. The profile and the current directory belong to the whole process: what
 * one start leaves there is input to the next, and a test that starts twice sets them again in
 * between. The last tests cover the recent file list and the mapping of help contexts, which need
 * no start.
 */
#include "AppTestSupport.h"
#include "CCardApp.h"
#include "CFilename.h"
#include "ProcessValues.h"
#include "ResourceIds.h"
#include "WinFile.h"

#include <gtest/gtest.h>

namespace {

// Settings are cleared before a test and not after it, so a test can count on an empty profile but
// leaves its own entries behind.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CUiSeam::Reset();
        ClearStartupSettings();
    }
    void TearDown() override { CUiSeam::Reset(); }
};

} // namespace

// The function returns the document and leaves the program in the line it was given. Leading
// blanks go and the document turns to lower case, while the program keeps its case: "
// C:\Prog\CARDS.EXE C:\Cards\My.CRD" gives "c:\cards\my.crd" and "C:\Prog\CARDS.EXE". With nothing
// after the program, or only a blank, the document is empty.
TEST_F(StartupTest, ParseCommandLineSplitsProgramAndDocument)
{
    struct Case {
        const char* line;
        const char* document;
        const char* program;
    };
    const Case cases[] = {
        {"C:\\Prog\\CARDS.EXE c:\\cards\\my.crd", "c:\\cards\\my.crd", "C:\\Prog\\CARDS.EXE"},
        {"  C:\\Prog\\CARDS.EXE C:\\Cards\\My.CRD", "c:\\cards\\my.crd", "C:\\Prog\\CARDS.EXE"},
        {"C:\\Prog\\CARDS.EXE", "", "C:\\Prog\\CARDS.EXE"},
        {"C:\\Prog\\CARDS.EXE ", "", "C:\\Prog\\CARDS.EXE"},
        {"C:\\Prog\\cards", "", "C:\\Prog\\cards"},
    };
    for (const Case& c : cases) {
        CString line(c.line);
        // This call shortens line to the program, so it has to come before the check of line
        // below.
        EXPECT_STREQ(ParseCommandLine(line), c.document) << c.line;
        EXPECT_STREQ(line, c.program) << c.line;
    }
}

TEST_F(StartupTest, CommandLineFixesProgramFolderAndCurrentFile)
{
    const CString program = MakeProgramFolder("prog");
    // Both forms must give the same result: the quotes may reach neither the program folder nor
    // the stored document.
    for (const char* form : {"%s\\CARDS.EXE c:\\cards\\my.crd", "\"%s\\CARDS.EXE\" \"c:\\cards\\my.crd\""}) {
        // The document of the last start is no longer there: start fresh.
        WriteProfileString("Settings", "CurrentFile", "");
        CString line;
        line.Format(form, LPCSTR(program));
        ASSERT_TRUE(InitEnvironment(line)) << form;
        EXPECT_STREQ(g_strProgramDir, program);
        EXPECT_STREQ(GetProfileString("Settings", "CurrentFile", "?"), "c:\\cards\\my.crd");
        EXPECT_STREQ(GetCurrentDirectoryPath(), program);
    }
    // The card is not created in this test, so a document named on the command line is stored
    // without a question even when it does not exist.
    EXPECT_EQ(CUiSeam::Requests().size(), 0u);
}

TEST_F(StartupTest, RelativeDocumentIsMadeAbsoluteAgainstTheStartFolder)
{
    const CString program = MakeProgramFolder("prog");
    const CString start = MakeProgramFolder("Start Here");
    const CString before = GetCurrentDirectoryPath();
    // The document has to be resolved against this folder before the start-up makes the program
    // folder current; resolved afterwards, "Party.crd" would land in the program folder.
    ASSERT_TRUE(SetCurrentDirectory(start));
    for (const char* given : {"Cards\\Party.CRD", "Party.crd"}) {
        WriteProfileString("Settings", "CurrentFile", "");
        ASSERT_TRUE(InitEnvironment(program + "\\cards.exe " + given)) << given;
        CString expected = start + "\\" + given;
        // The stored path is in lower case as a whole, the start folder included, so "Start Here"
        // becomes "start here".
        expected.MakeLower();
        EXPECT_STREQ(GetProfileString("Settings", "CurrentFile", "?"), expected) << given;
        // The program folder is current afterwards; the start folder is
        // current again for the next start.
        EXPECT_STREQ(GetCurrentDirectoryPath(), program);
        ASSERT_TRUE(SetCurrentDirectory(start));
    }
    SetCurrentDirectory(before);
}

TEST_F(StartupTest, ADocumentOfNoProjectTypeIsLeftToTheFirstOpen)
{
    // The first paint opens it as File > Open does, which says what is
    // wrong with it; the start itself goes on without a word.
    const CString program = MakeProgramFolder("prog");
    EXPECT_TRUE(InitEnvironment(program + "\\cards.exe c:\\letters\\letter.doc"));
    EXPECT_EQ(CUiSeam::LastRequest(SeamKind::MessageBox), nullptr);
    EXPECT_STREQ(GetProfileString("Settings", "CurrentFile", "?"), "c:\\letters\\letter.doc");
}

TEST_F(StartupTest, MissingRememberedFileIsReportedAndCleared)
{
    const CString program = MakeProgramFolder("prog");
    // With this switch at 1 an existing remembered file would be kept, so the empty entry at the
    // end comes from the file being missing.
    WriteProfileInt("Debug", "SaveFileName", 1);
    WriteProfileString("Settings", "CurrentFile", "c:\\nowhere\\gone.crd");
    CUiSeam::QueueAnswer(IDOK, SeamKind::MessageBox);
    ASSERT_TRUE(InitEnvironment(program + "\\cards.exe"));
    const CSeamRequest* box = CUiSeam::LastRequest(SeamKind::MessageBox);
    ASSERT_NE(box, nullptr);
    // The box names the file in Linux form: the drive is dropped and the backslashes are turned.
    EXPECT_STREQ(box->text, "The file /nowhere/gone.crd, which was the last file  saved, cannot be found.");
    // The default "?" tells an empty entry from an absent one, which would read back as "?".
    EXPECT_STREQ(GetProfileString("Settings", "CurrentFile", "?"), "");
}

TEST_F(StartupTest, RememberedFileKeptOnlyWithTheDeveloperSetting)
{
    const CString program = MakeProgramFolder("prog");
    const CString card = program + "\\kept.crd";
    // The card must exist, so that the first start clears the entry for want of the switch and not
    // because the file is missing.
    TouchWinPath(card);
    WriteProfileString("Settings", "CurrentFile", card);
    ASSERT_TRUE(InitEnvironment(program + "\\cards.exe"));
    EXPECT_STREQ(GetProfileString("Settings", "CurrentFile", "?"), "");
    // The first start emptied the entry, so it is stored again before the start with the switch
    // on.
    WriteProfileString("Settings", "CurrentFile", card);
    WriteProfileInt("Debug", "SaveFileName", 1);
    ASSERT_TRUE(InitEnvironment(program + "\\cards.exe"));
    EXPECT_STREQ(GetProfileString("Settings", "CurrentFile", "?"), card);
}

TEST_F(StartupTest, ProgramFolderWithCapitalsNeedsNoCd)
{
    // The artwork default is the program folder in lower case; the two name
    // the same folder and start-up goes on without asking.
    const CString program = MakeProgramFolder("Vellumore Cards");
    ASSERT_TRUE(InitEnvironment(program + "\\CARDS.EXE"));
    CString lower = program;
    lower.MakeLower();
    EXPECT_STREQ(g_strArtworkDir, lower);
    EXPECT_EQ(CUiSeam::Requests().size(), 0u);
}

TEST_F(StartupTest, SeparateArtworkIsAskedForUntilReachable)
{
    const CString program = MakeProgramFolder("prog");
    const CString art = MakeProgramFolder("cd");
    // The trailing backslash is part of the case: g_strArtworkDir ends up without it and in lower
    // case.
    WriteProfileString("Install", "Artwork", art + "\\");
    // Cancel ends the program.
    CUiSeam::QueueAnswer(IDCANCEL, SeamKind::MessageBox);
    EXPECT_FALSE(InitEnvironment(program + "\\cards.exe"));
    const CSeamRequest* box = CUiSeam::LastRequest(SeamKind::MessageBox);
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->text, "Please insert the Ostrel Vellumore 2.0 CD into your CD-ROM drive.\nPress OK to continue, "
                            "CANCEL to quit the program.");
    // The low four bits of a message box type hold its set of buttons; the mask leaves out icon
    // and other flags.
    EXPECT_EQ(box->type & 0xF, UINT(MB_OKCANCEL));
    // OK asks again until the picture is there: the user inserts the CD.
    CUiSeam::Reset();
    CUiSeam::QueueAnswer(IDOK, SeamKind::MessageBox);
    // Answers are used in the order they were queued. The first OK finds the picture still missing
    // and brings a second box; this action creates the file before it returns OK, so the next
    // check succeeds after exactly two requests.
    CUiSeam::QueueAction(
        [art](CSeamRequest&) {
            TouchWinPath(art + "\\backgrnd\\an2.jpg");
            return IDOK;
        },
        SeamKind::MessageBox);
    EXPECT_TRUE(InitEnvironment(program + "\\cards.exe"));
    EXPECT_EQ(CUiSeam::Requests().size(), 2u);
    CString lower = art;
    lower.MakeLower();
    EXPECT_STREQ(g_strArtworkDir, lower);
}

TEST_F(StartupTest, ArtworkWithoutDriveWarnsAndGoesOn)
{
    const CString program = MakeProgramFolder("prog");
    // Mid(2) cuts off the drive letter and its colon, so "c:\a\prog" would be stored as "\a\prog".
    WriteProfileString("Install", "Artwork", program.Mid(2));
    CUiSeam::QueueAnswer(IDOK, SeamKind::MessageBox);
    // The Cancel is meant for the box after the warning, which is why the warning is looked up
    // below as the first request and not the last.
    CUiSeam::QueueAnswer(IDCANCEL, SeamKind::MessageBox);
    EXPECT_FALSE(InitEnvironment(program + "\\cards.exe"));
    ASSERT_GE(CUiSeam::Requests().size(), 1u);
    EXPECT_STREQ(CUiSeam::Requests()[0].text, "Warning: Registry entry Install:Artwork must contian a drive specifier.");
}

TEST_F(StartupTest, RecentFilesMoveUpOverMissingOnes)
{
    const CString program = MakeProgramFolder("prog");
    const CString second = program + "\\second.crd";
    const CString fourth = program + "\\fourth.crd";
    TouchWinPath(second);
    TouchWinPath(fourth);
    WriteProfileString("Recent File List", "File1", program + "\\missing.crd");
    WriteProfileString("Recent File List", "File2", second);
    WriteProfileString("Recent File List", "File3", "");
    WriteProfileString("Recent File List", "File4", fourth);
    // Files that exist keep their order and close the gaps left by missing files and empty entries
    // alike: missing, second, empty, fourth becomes second, fourth, empty, empty. The freed
    // entries are written as empty strings, not removed.
    CompactRecentFileList();
    EXPECT_STREQ(GetProfileString("Recent File List", "File1", "?"), second);
    EXPECT_STREQ(GetProfileString("Recent File List", "File2", "?"), fourth);
    EXPECT_STREQ(GetProfileString("Recent File List", "File3", "?"), "");
    EXPECT_STREQ(GetProfileString("Recent File List", "File4", "?"), "");
}

TEST_F(StartupTest, HelpRequestsMapToTheTopicsThatExist)
{
    struct Case {
        DWORD requested;
        DWORD passed;
    };
    // A request is either moved to another topic, passed on unchanged, as even 0x22222 is, or
    // turned into 0.
    for (const Case& c : {Case{0x200BC, 0x200C0}, Case{0x200BE, 0x200C0}, Case{0x200C2, 0x200C0},
                          Case{0x20150, 0x2014F}, Case{0x20117, 0x20117}, Case{0x2013B, 0x2013B},
                          Case{0x22222, 0x22222}, Case{0x20106, 0}, Case{0, 0}})
        EXPECT_EQ(MapHelpContext(c.requested), c.passed) << std::hex << c.requested;

    // The "Debug" entry "Help" is unset here, so the mapped context goes straight to the help
    // request and no box appears.
    theApp.WinHelp(0x200BE);
    const CSeamRequest* help = CUiSeam::LastRequest(SeamKind::Help);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->helpContext, 0x200C0u);
    EXPECT_EQ(help->helpCommand, UINT(HELP_CONTEXT));
    EXPECT_EQ(CUiSeam::LastRequest(SeamKind::MessageBox), nullptr);
}

TEST_F(StartupTest, HelpSwitchShowsTheRequestedContext)
{
    WriteProfileInt("Debug", "Help", 1);
    CUiSeam::QueueAnswer(IDOK, SeamKind::MessageBox);
    theApp.WinHelp(0x20106);
    const CSeamRequest* box = CUiSeam::LastRequest(SeamKind::MessageBox);
    ASSERT_NE(box, nullptr);
    // The box gives the request in eight hex digits and in decimal: 0x20106 is 131072 + 262 =
    // 131334. The help request still follows, with the converted context 0.
    EXPECT_STREQ(box->text, "help context: 0x00020106(131334) Converted to 0x0");
    ASSERT_NE(CUiSeam::LastRequest(SeamKind::Help), nullptr);
    EXPECT_EQ(CUiSeam::LastRequest(SeamKind::Help)->helpContext, 0u);
    // With 2 the box still shows and no help is asked for.
    CUiSeam::Reset();
    WriteProfileInt("Debug", "Help", 2);
    CUiSeam::QueueAnswer(IDOK, SeamKind::MessageBox);
    theApp.WinHelp(0x200BE);
    ASSERT_NE(CUiSeam::LastRequest(SeamKind::MessageBox), nullptr);
    // MapHelpContext turns 0x200BE into 0x200C0, yet the text here names only the requested
    // number.
    EXPECT_STREQ(CUiSeam::LastRequest(SeamKind::MessageBox)->text, "help context: 0x000200be(131262)");
    EXPECT_EQ(CUiSeam::LastRequest(SeamKind::Help), nullptr);
}
