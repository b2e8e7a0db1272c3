/*
 * Checks that message boxes and beeps can be answered and recorded without a screen. An answer
 * comes from the queue first, then from the installed handler and at last from the box's default
 * button. The queue, the handlers and the logs outlast a single call, so the fixture clears the
 * log before and after each test and takes the message box handler out.
 */
#include "AfxCore.h"

#include <gtest/gtest.h>

namespace {

class MessageBoxSeam : public ::testing::Test {
protected:
    void SetUp() override { AfxResetMessageBoxLog(); }
    void TearDown() override
    {
        // A handler may refer to local variables of the test that has just ended, so it must not
        // stay installed.
        AfxSetMessageBoxHandler(nullptr);
        AfxResetMessageBoxLog();
    }
};

TEST_F(MessageBoxSeam, WithoutHandlerTheDefaultButtonAnswers)
{
    EXPECT_EQ(AfxMessageBox("Saved."), IDOK);
    EXPECT_EQ(AfxMessageBox("Replace?", MB_YESNO | MB_ICONQUESTION), IDYES);
    // The second button of a yes-no box is No, so that is the default answered here; without a
    // flag it is the first button.
    EXPECT_EQ(AfxMessageBox("Replace?", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(AfxMessageBox("Save?", MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);
    EXPECT_EQ(AfxMessageBox("Retry?", MB_RETRYCANCEL), IDRETRY);
    EXPECT_EQ(AfxMessageBox("Disk?", MB_ABORTRETRYIGNORE | MB_DEFBUTTON3), IDIGNORE);
    EXPECT_EQ(AfxMessageBox("Go?", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
    ASSERT_EQ(AfxGetMessageBoxLog().size(), 7u);
    EXPECT_EQ(AfxGetMessageBoxLog()[1].text, "Replace?");
    EXPECT_EQ(AfxGetMessageBoxLog()[1].type, UINT(MB_YESNO | MB_ICONQUESTION));
}

TEST_F(MessageBoxSeam, QueuedAnswersComeFirstInOrder)
{
    int installed = 0;
    AfxSetMessageBoxHandler([&](const CString&, UINT, UINT) {
        ++installed;
        return IDCANCEL;
    });
    AfxQueueMessageBoxAnswer(IDNO);
    CString seen;
    AfxQueueMessageBoxHandler([&](const CString& text, UINT, UINT help) {
        seen = text;
        EXPECT_EQ(help, 42u);
        return IDRETRY;
    });
    // A fixed answer and a queued function each count as one, and each serves a single box. The
    // third box therefore reaches the installed handler.
    EXPECT_EQ(AfxPendingMessageBoxAnswers(), 2);
    EXPECT_EQ(AfxMessageBox("one", MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox("two", MB_RETRYCANCEL, 42), IDRETRY);
    EXPECT_EQ(seen, "two");
    EXPECT_EQ(installed, 0);
    EXPECT_EQ(AfxMessageBox("three", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(installed, 1);
    EXPECT_EQ(AfxPendingMessageBoxAnswers(), 0);
}

LPCSTR Prompts(UINT id) { return id == 5029 ? "\"File: %s does not exist.\"" : nullptr; }

TEST_F(MessageBoxSeam, StringIdPromptsAndBeeps)
{
    const AfxStringLookup previous = AfxGetStringTable();
    AfxSetStringTable(Prompts);
    AfxMessageBox(5029u);
    AfxSetStringTable(previous);
    ASSERT_EQ(AfxGetMessageBoxLog().size(), 1u);
    EXPECT_EQ(AfxGetMessageBoxLog()[0].text, "\"File: %s does not exist.\"");
    // No help id was given, so the id of the text is recorded in its place.
    EXPECT_EQ(AfxGetMessageBoxLog()[0].helpId, 5029u);

    UINT heard = 0;
    AfxSetMessageBeepHandler([&](UINT t) { heard = t; });
    EXPECT_TRUE(MessageBeep(MB_ICONEXCLAMATION));
    // Removed at once, since it writes to a local variable and TearDown does not reset this
    // handler.
    AfxSetMessageBeepHandler(nullptr);
    EXPECT_EQ(heard, UINT(MB_ICONEXCLAMATION));
    ASSERT_EQ(AfxGetMessageBeepLog().size(), 1u);
    AfxResetMessageBoxLog();
    EXPECT_TRUE(AfxGetMessageBoxLog().empty());
    EXPECT_TRUE(AfxGetMessageBeepLog().empty());
}

} // namespace
